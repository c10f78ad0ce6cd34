#include "common/LogicTestBase.h"
#include "core/BusyIndicator.h"
#include "store/EntryCodes.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <functional>

namespace {

const QString kRoadBlock = QStringLiteral("ÚTLEZÁRÁS");
const QString kCallProgrammer =
    QStringLiteral("Megérett az idő arra, hogy felhívja a programozót!");
const QString kEntryRowBusy =
    QStringLiteral("A <BELEP> rekordot valaki folyamatosan zárolja! Folytatja a próbálkozást?");
const QString kForceUnlock = QStringLiteral(
    "A zárolást önkényesen is feloldhatja, de javasoljuk, hogy hívja fel a programozót! "
    "Megszüntessem a zárolást?");
const QString kExitCheckFailed =
    QStringLiteral("A <KILÉPÉS ELLENŐRZÉS> nem sikerült, hívja a programozót!");

// A scripted prompter that lets the test act, as another program copy would,
// at the moment a question is shown.
class HookedPrompter : public ScriptedPrompter {
  public:
    Msg::Answer show(const Message& message) override {
        if (message.buttons != Msg::Buttons::Ok && onQuestion) onQuestion();
        return ScriptedPrompter::show(message);
    }
    std::function<void()> onQuestion;
};

// The busy stretches logic marks, in order: true at a begin, false at an end.
class RecordingBusy : public BusyIndicator {
  public:
    void begin() override { marks << true; }
    void end() override { marks << false; }
    QList<bool> marks;
};

}  // namespace

class KeyAllocationTest : public LogicTestBase {
    Q_OBJECT

  private:
    Database lapok() { return openDataFile(context(), context().paths().lapokDb()); }
    Database kmt() { return openDataFile(context(), context().paths().kmtDb()); }

    void exec(const QString& sql, const QVariantList& params = {}) { lapok().execute(sql, params); }

    void setRow(const QString& name, qint64 newKod, qint64 oldKod, bool lock, int belepkod) {
        Database db = lapok();
        db.execute(QStringLiteral("UPDATE KMTKODOK SET NEWKOD = ?, OLDKOD = ?, TRANSLOCK = ?, "
                                  "BELEPKOD = ? WHERE TABLENAME = ?"),
                   {newKod, oldKod, lock, belepkod, name});
        if (db.changes() == 0)
            db.execute(QStringLiteral("INSERT INTO KMTKODOK VALUES (?, ?, ?, ?, ?)"),
                       {name, newKod, oldKod, lock, belepkod});
    }

    // A key row as "NEWKOD/OLDKOD/TRANSLOCK/BELEPKOD", the lock as 1 or 0.
    QString row(const QString& name) {
        Database db = lapok();
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME = ?"), {name});
        if (rs.recordCount() == 0) return QStringLiteral("nincs");
        return QStringLiteral("%1/%2/%3/%4")
            .arg(rs.number("NEWKOD"))
            .arg(rs.number("OLDKOD"))
            .arg(rs.flag("TRANSLOCK") ? 1 : 0)
            .arg(rs.number("BELEPKOD"));
    }

    QString column(Database db, const QString& select) {
        Recordset rs = db.openRecordset(select);
        QStringList values;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) values << rs.text(rs.fieldName(0));
        return values.join(u',');
    }

    void setPreviousRun(int code) {
        Database db = kmt();
        db.execute(QStringLiteral("UPDATE BELEP SET BELEPKOD = ?"), {code});
    }

    void verifyMessage(const Message& m, const QString& text, const QString& title) {
        QCOMPARE(m.text, text);
        QCOMPARE(m.title, title);
        QCOMPARE(m.icon, Msg::Icon::Critical);
        QVERIFY(m.beep);
    }

    void setUp() override {
        const QString data = folder().scratch(QStringLiteral("adat"));
        QVERIFY(QDir().mkpath(data));
        context().paths().setDataFolder(data);
        QVERIFY(QFile::copy(context().paths().sourceLapokDb(), context().paths().lapokDb()));
        context().entryCode = 5;
    }

  private slots:
    void allocateAndRelease_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("wide");
        QTest::newRow("companies") << "CEGEK" << false;
        QTest::newRow("submissions") << "DOKUMENTUM" << false;
        QTest::newRow("signatories") << "TJOGKEPV" << false;
        QTest::newRow("name in other letter case") << "cegek" << false;
        QTest::newRow("sheets, 32-bit") << "LAPOK" << true;
        QTest::newRow("items, 32-bit") << "VA8_9DATA" << true;
        QTest::newRow("items in other letter case") << "va8_9Data" << true;
    }

    void allocateAndRelease() {
        QFETCH(QString, table);
        QFETCH(bool, wide);
        setRow(table, 41, 40, false, 0);
        KeyAllocation keys(context());
        const qint64 code = wide ? keys.newCodeLong(table) : keys.newCode(table);
        QCOMPARE(code, 42);
        QCOMPARE(row(table), QStringLiteral("42/41/1/5"));
        QVERIFY(wide ? keys.releaseCodeLong(table, 42) : keys.releaseCode(table, 42));
        QCOMPARE(row(table), QStringLiteral("42/41/0/5"));
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(keys.contendedReads(), 0);
    }

    // A run of codes under one lock: the first is handed out, the row moves on
    // by the whole run and is released with the last; a run past the largest
    // code is refused and leaves the row free.
    void runOfCodes() {
        setRow(QStringLiteral("VA8_9DATA"), 41, 40, false, 0);
        KeyAllocation keys(context());
        QCOMPARE(keys.newCodesLong(QStringLiteral("VA8_9DATA"), 615), 42);
        QCOMPARE(row(QStringLiteral("VA8_9DATA")), QStringLiteral("656/41/1/5"));
        QVERIFY(keys.releaseCodeLong(QStringLiteral("VA8_9DATA"), 656));
        QCOMPARE(row(QStringLiteral("VA8_9DATA")), QStringLiteral("656/41/0/5"));

        setRow(QStringLiteral("VA8_9DATA"), 2147483640, 0, false, 0);
        QCOMPARE(keys.newCodesLong(QStringLiteral("VA8_9DATA"), 8), 0);
        QCOMPARE(keys.newCodesLong(QStringLiteral("VA8_9DATA"), 0), 0);
        QCOMPARE(row(QStringLiteral("VA8_9DATA")), QStringLiteral("2147483640/0/0/5"));
        QCOMPARE(keys.newCodesLong(QStringLiteral("VA8_9DATA"), 7), 2147483641);
    }

    void ownMarkGoesStraightOn() {
        setRow(QStringLiteral("CEGEK"), 10, 9, true, 5);
        KeyAllocation keys(context());
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 11);
        QCOMPARE(keys.contendedReads(), 0);
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("11/10/1/5"));
    }

    void releaseFindings_data() {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("holder");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString damaged =
            QStringLiteral("A CEGEK táblát logikai sérülés érte, hívja a programozót!");
        QTest::newRow("no row") << true << 5 << "NINCSILYEN" << 10
                                << "A NINCSILYEN tábla kódsor nem létezik, hívja a programozót!"
                                << "ZSÁKUTCA";
        QTest::newRow("not locked") << false << 5 << "CEGEK" << 10 << damaged << "CSÚSZÓS ÚTTEST";
        QTest::newRow("foreign holder") << true << 77 << "CEGEK" << 10 << damaged << "ELŐZNI TILOS";
        QTest::newRow("other code") << true << 5 << "CEGEK" << 11 << damaged << "VILÁGVÉGE";
    }

    void releaseFindings() {
        QFETCH(bool, lock);
        QFETCH(int, holder);
        QFETCH(QString, table);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, title);
        setRow(QStringLiteral("CEGEK"), 10, 9, lock, holder);
        const QString before = row(QStringLiteral("CEGEK"));
        KeyAllocation keys(context());
        QVERIFY(!keys.releaseCode(table, code));
        QCOMPARE(prompter().shown.size(), 1);
        verifyMessage(prompter().last(), text, title);
        QCOMPARE(row(QStringLiteral("CEGEK")), before);
    }

    void itemTablesRefusedByTheShortPair_data() {
        QTest::addColumn<bool>("release");
        QTest::addColumn<QString>("table");
        QTest::newRow("new VA8_9Data") << false << "VA8_9Data";
        QTest::newRow("new va8_9") << false << "va8_9";
        QTest::newRow("new VA8_9DATA") << false << "VA8_9DATA";
        QTest::newRow("release va8_9data") << true << "va8_9data";
        QTest::newRow("release VA8_9") << true << "VA8_9";
    }

    void itemTablesRefusedByTheShortPair() {
        QFETCH(bool, release);
        QFETCH(QString, table);
        setRow(QStringLiteral("VA8_9DATA"), 7, 6, true, 5);
        KeyAllocation keys(context());
        if (release)
            QVERIFY(!keys.releaseCode(table, 7));
        else
            QCOMPARE(keys.newCode(table), 0);
        QCOMPARE(prompter().shown.size(), 1);
        verifyMessage(prompter().last(),
                      release ? "A <VA8_9> táblát ID zárási hiba érte, hívja a programozót!"
                              : "A <VA8_9> táblát ID nyitási hiba érte, hívja a programozót!",
                      QStringLiteral("S.O.S."));
        QCOMPARE(row(QStringLiteral("VA8_9DATA")), QStringLiteral("7/6/1/5"));
    }

    void newCodeFails_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("no key row")
            << "NINCSILYEN" << false << qint64(0) << "nincs"
            << "A NINCSILYEN tábla kódsor nem létezik, hívja a programozót!";
        // A used-up table must not stay locked for every other copy.
        QTest::newRow("16-bit codes used up")
            << "CEGEK" << false << qint64(32767) << "32767/32766/0/5"
            << "";
        QTest::newRow("32-bit codes used up")
            << "VA8_9DATA" << true << qint64(2147483647) << "2147483647/2147483646/0/5"
            << "";
    }

    void newCodeFails() {
        QFETCH(QString, table);
        QFETCH(bool, wide);
        QFETCH(qint64, last);
        QFETCH(QString, after);
        QFETCH(QString, message);
        if (last > 0) setRow(table, last, last - 1, false, 0);
        KeyAllocation keys(context());
        QCOMPARE(wide ? qint64(keys.newCodeLong(table)) : qint64(keys.newCode(table)), 0);
        QCOMPARE(row(table), after);
        if (message.isEmpty()) {
            QVERIFY(prompter().shown.isEmpty());
        } else {
            QCOMPARE(prompter().shown.size(), 1);
            verifyMessage(prompter().last(), message, QStringLiteral("OMLÁSVESZÉLY"));
        }
    }

    void runTimeErrorsEndQuietly() {
        context().paths().setDataFolder(folder().scratch(QStringLiteral("nincs")));
        KeyAllocation keys(context());
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 0);
        QCOMPARE(keys.newCodeLong(QStringLiteral("LAPOK")), 0);
        QVERIFY(!keys.releaseCode(QStringLiteral("CEGEK"), 1));
        QCOMPARE(keys.newEntryCode(3), 0);
        QVERIFY(!keys.serviceCodes(3, context().paths().lapokDb()));
        QVERIFY(prompter().shown.isEmpty());
    }

    void rowHeldByAnotherRunAsksOnTheTwentiethRead() {
        setRow(QStringLiteral("CEGEK"), 10, 9, true, 77);
        prompter().answer(Msg::Answer::No);
        KeyAllocation keys(context());
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 0);
        QCOMPARE(keys.contendedReads(), 20);
        QCOMPARE(prompter().shown.size(), 1);
        const Message& question = prompter().last();
        QCOMPARE(
            question.text,
            QStringLiteral("A CEGEK táblát a 77 folyamatosan zárolja! Folytatja a próbálkozást?"));
        QCOMPARE(question.title, kRoadBlock);
        QCOMPARE(question.icon, Msg::Icon::Question);
        QCOMPARE(question.buttons, Msg::Buttons::YesNo);
        QVERIFY(question.beep);
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("10/9/1/77"));
    }

    void yesKeepsTryingUntilTheRowIsFree() {
        setRow(QStringLiteral("CEGEK"), 10, 9, true, 77);
        HookedPrompter prompter;
        ProgramPaths paths(folder().path());
        paths.setDataFolder(context().paths().dataFolder());
        AppContext copy(paths, Settings{}, prompter, folder().clock());
        copy.entryCode = 5;
        KeyAllocation keys(copy);
        QList<int> readsAtQuestion;
        prompter.onQuestion = [&] {
            readsAtQuestion << keys.contendedReads();
            // The holder releases while the second question is on the screen.
            if (readsAtQuestion.size() == 2) setRow(QStringLiteral("CEGEK"), 10, 9, false, 77);
        };
        prompter.answer(Msg::Answer::Yes);
        prompter.answer(Msg::Answer::Yes);
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 11);
        QCOMPARE(readsAtQuestion, QList<int>({20, 40}));
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("11/10/1/5"));
    }

    void newEntryCode_data() {
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("holderPrevious");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("expected");
        QTest::newRow("counts on") << 41 << 0 << false << 12 << 42;
        QTest::newRow("wraps after 9999") << 9999 << 0 << false << 12 << 1;
        QTest::newRow("computed 0 becomes 1") << -1 << 0 << false << 12 << 1;
        QTest::newRow("first run") << 0 << 0 << false << 0 << 1;
        QTest::newRow("mark of own previous run") << 41 << 12 << true << 12 << 42;
        QTest::newRow("mark while own code was the last") << 12 << 30 << true << 12 << 13;
        QTest::newRow("mark without holder") << 0 << 30 << true << 12 << 1;
    }

    void newEntryCode() {
        QFETCH(int, last);
        QFETCH(int, holderPrevious);
        QFETCH(bool, lock);
        QFETCH(int, previous);
        QFETCH(int, expected);
        setRow(QStringLiteral("BELEP"), 0, holderPrevious, lock, last);
        KeyAllocation keys(context());
        QCOMPARE(keys.newEntryCode(previous), expected);
        QCOMPARE(row(QStringLiteral("BELEP")),
                 QStringLiteral("0/%1/0/%2").arg(previous).arg(expected));
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(keys.contendedReads(), 0);
    }

    void entryRowHeldByAnotherCopy_data() {
        QTest::addColumn<QList<Msg::Answer>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<int>("expected");
        using A = Msg::Answer;
        QTest::newRow("no, and keep the lock")
            << QList<A>{A::No, A::No} << QStringList{kEntryRowBusy, kForceUnlock} << 0;
        QTest::newRow("no, then force the unlock")
            << QList<A>{A::No, A::Yes} << QStringList{kEntryRowBusy, kForceUnlock} << 51;
        QTest::newRow("yes asks again after twenty reads")
            << QList<A>{A::Yes, A::No, A::No}
            << QStringList{kEntryRowBusy, kEntryRowBusy, kForceUnlock} << 0;
    }

    void entryRowHeldByAnotherCopy() {
        QFETCH(QList<Msg::Answer>, answers);
        QFETCH(QStringList, questions);
        QFETCH(int, expected);
        setRow(QStringLiteral("BELEP"), 0, 300, true, 50);
        for (const Msg::Answer a : answers) prompter().answer(a);
        KeyAllocation keys(context());
        QCOMPARE(keys.newEntryCode(7), expected);
        QCOMPARE(prompter().texts(), questions);
        QCOMPARE(keys.contendedReads(), 20 * (questions.size() - 1));
        for (const Message& m : prompter().shown) {
            QCOMPARE(m.title, kCallProgrammer);
            QCOMPARE(m.buttons, Msg::Buttons::YesNo);
            QCOMPARE(m.icon, Msg::Icon::Question);
            QVERIFY(m.beep);
        }
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
        QCOMPARE(row(QStringLiteral("BELEP")),
                 expected ? QStringLiteral("0/7/0/51") : QStringLiteral("0/300/1/50"));
    }

    void newEntryCodeWithoutItsRow() {
        exec(QStringLiteral("DELETE FROM KMTKODOK WHERE TABLENAME = 'BELEP'"));
        KeyAllocation keys(context());
        QCOMPARE(keys.newEntryCode(3), 0);
        QCOMPARE(prompter().shown.size(), 1);
        verifyMessage(prompter().last(),
                      QStringLiteral("A <BELEP> rekord kódsor nem létezik, hívja a programozót!"),
                      QStringLiteral("OMLÁSVESZÉLY"));
    }

    void serviceCodesRepairsThePreviousRunsRows() {
        const int previous = 7;
        for (int code : {1, 9, 3})
            exec(QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES (?, 'x')"), {code});
        for (int code : {2, 7})
            exec(QStringLiteral("INSERT INTO TJOGKEPV (KEPVKOD) VALUES (?)"), {code});
        for (int code : {41, 40})
            exec(QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD) VALUES (?)"), {code});
        exec(QStringLiteral("CREATE TABLE X (A SHORT)"));
        struct Case {
            QString name;
            qint64 newKod, oldKod;
            bool lock;
            int holder;
            QString after;
        };
        const QList<Case> cases{
            {"CEGEK", 12, 11, true, previous, "9/9/0/0"},
            {"DOKUMENTUM", 5, 4, true, previous, "5/4/0/0"},  // an empty table keeps its codes
            {"TJOGKEPV", 8, 7, true, previous, "7/7/0/0"},
            {"VA8_9DATA", 50, 49, true, previous, "41/41/0/0"},
            {"LAPOK", 3, 2, true, 88, "3/2/1/88"},  // another run's lock
            {"ARCHIV", 3, 2, true, 0, "3/2/0/0"},   // a mark without holder
            {"BELEP", 0, 4, true, previous, "0/4/1/7"},
            {"A_SYS_KOD", 3, 2, true, previous, "3/2/1/7"},
            {"a_sys_regi", 3, 2, true, 0, "3/2/1/0"},
            {"NINCSILYEN", 3, 2, true, previous, "3/2/1/7"},
            {"CEGEK; DROP TABLE X", 3, 2, true, previous, "3/2/1/7"},
            {"CEGEK\"; DROP TABLE X; --", 3, 2, true, previous, "3/2/1/7"},
        };
        for (const Case& c : cases) setRow(c.name, c.newKod, c.oldKod, c.lock, c.holder);

        KeyAllocation keys(context());
        QVERIFY(keys.serviceCodes(previous, context().paths().lapokDb()));
        for (const Case& c : cases)
            QVERIFY2(row(c.name) == c.after, qPrintable(c.name + ": " + row(c.name)));
        QVERIFY(lapok().hasTable(QStringLiteral("X")));
        QVERIFY(prompter().shown.isEmpty());
    }

    void serviceCodesRefuses_data() {
        QTest::addColumn<bool>("emptyPath");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty path")
            << true << "A kódok szervizelése útvonal hiba miatt nem sikerült!"
            << "Üres elérési út";
        QTest::newRow("only the entry-code row")
            << false << "A <KMTKODOK> tábla hiányos, hívja a programozót!"
            << "LENIN ÉL";
    }

    void serviceCodesRefuses() {
        QFETCH(bool, emptyPath);
        QFETCH(QString, text);
        QFETCH(QString, title);
        exec(QStringLiteral("DELETE FROM KMTKODOK WHERE TABLENAME <> 'BELEP'"));
        KeyAllocation keys(context());
        QVERIFY(!keys.serviceCodes(7, emptyPath ? QString() : context().paths().lapokDb()));
        QCOMPARE(prompter().shown.size(), 1);
        verifyMessage(prompter().last(), text, title);
    }

    void firstRunCreatesBelep() {
        context().entryCode = 0;
        kmt().execute(QStringLiteral("DROP TABLE BELEP"));
        EntryCodes steps(context());
        QCOMPARE(steps.run(), EntryCodes::Result::Success);
        QCOMPARE(context().previousEntryCode, 0);
        QCOMPARE(context().entryCode, 1);
        QCOMPARE(column(kmt(), QStringLiteral("SELECT BELEPKOD FROM BELEP")), QStringLiteral("1"));
        QCOMPARE(row(QStringLiteral("BELEP")), QStringLiteral("0/0/0/1"));

        // The next run of the same copy goes on from its stored code.
        context().entryCode = 0;
        EntryCodes next(context());
        QCOMPARE(next.run(), EntryCodes::Result::Success);
        QCOMPARE(context().previousEntryCode, 1);
        QCOMPARE(context().entryCode, 2);
        QCOMPARE(column(kmt(), QStringLiteral("SELECT BELEPKOD FROM BELEP")), QStringLiteral("2"));
        QVERIFY(prompter().shown.isEmpty());
    }

    void previousRunIsCleanedUp() {
        context().entryCode = 0;
        setPreviousRun(7);
        setRow(QStringLiteral("BELEP"), 0, 0, false, 7);
        setRow(QStringLiteral("CEGEK"), 4, 3, true, 7);
        for (int code : {7, 8, 7, 9}) {
            exec(QStringLiteral("INSERT INTO VA8_9 (BELEPKOD, CEGKOD) VALUES (?, 1)"), {code});
            exec(QStringLiteral("INSERT INTO PRMELLMEGJ (BELEPKOD, CEGKOD) VALUES (?, 1)"), {code});
        }
        exec(QStringLiteral("INSERT INTO CEGEK (CEGKOD) VALUES (2)"));
        RecordingBusy busy;
        context().setBusyIndicator(busy);
        EntryCodes steps(context());
        QCOMPARE(steps.run(), EntryCodes::Result::Success);
        context().setBusyIndicator(BusyIndicator::none());
        QCOMPARE(context().previousEntryCode, 7);
        QCOMPARE(context().entryCode, 8);
        QCOMPARE(column(kmt(), QStringLiteral("SELECT BELEPKOD FROM BELEP")), QStringLiteral("8"));
        QCOMPARE(column(lapok(), QStringLiteral("SELECT BELEPKOD FROM VA8_9 ORDER BY BELEPKOD")),
                 QStringLiteral("8,9"));
        QCOMPARE(
            column(lapok(), QStringLiteral("SELECT BELEPKOD FROM PRMELLMEGJ ORDER BY BELEPKOD")),
            QStringLiteral("8,9"));
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("2/2/0/0"));
        // The purge and the exit check each show the busy pointer.
        QCOMPARE(busy.marks, QList<bool>({true, false, true, false}));
        QVERIFY(prompter().shown.isEmpty());
    }

    void entryStepsFail_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("messages");
        const int success = int(EntryCodes::Result::Success);
        const int purgeFailed = int(EntryCodes::Result::PurgeFailed);
        const int exitFailed = int(EntryCodes::Result::ExitCheckFailed);
        QTest::newRow("no entry-code row")
            << QStringList{"DELETE FROM KMTKODOK WHERE TABLENAME = 'BELEP'"} << 3 << exitFailed
            << QStringList{"A <BELEP> rekord kódsor nem létezik, hívja a programozót!",
                           kExitCheckFailed};
        QTest::newRow("repair impossible")
            << QStringList{"DELETE FROM KMTKODOK WHERE TABLENAME <> 'BELEP'"} << 3 << exitFailed
            << QStringList{"A <KMTKODOK> tábla hiányos, hívja a programozót!", kExitCheckFailed};
        QTest::newRow("first run needs no repair")
            << QStringList{"DELETE FROM KMTKODOK WHERE TABLENAME <> 'BELEP'"} << 0 << success
            << QStringList{};
        QTest::newRow("print table unusable")
            << QStringList{"DROP TABLE PRMELLMEGJ", "CREATE TABLE PRMELLMEGJ (MEGJEGYZES MEMO)"}
            << 3 << purgeFailed
            << QStringList{
                   "A <<VA8_9>> nyomtató file kiürítése nem sikerült!\n"
                   "Az adatbázis-kezelő válasza: no such column: BELEPKOD (@lapok)"};
        QTest::newRow("no print table, nothing to purge")
            << QStringList{"DROP TABLE PRMELLMEGJ"} << 3 << success << QStringList{};
    }

    void entryStepsFail() {
        QFETCH(QStringList, statements);
        QFETCH(int, previous);
        QFETCH(int, result);
        QFETCH(QStringList, messages);
        messages.replaceInStrings(QStringLiteral("@lapok"), context().paths().lapokDb());
        context().entryCode = 0;
        setRow(QStringLiteral("BELEP"), 0, 0, false, 3);
        for (const QString& sql : statements) exec(sql);
        setPreviousRun(previous);
        EntryCodes steps(context());
        QCOMPARE(int(steps.run()), result);
        QCOMPARE(prompter().texts(), messages);
        const bool success = result == int(EntryCodes::Result::Success);
        QCOMPARE(context().entryCode, success ? 4 : 0);
        QCOMPARE(column(kmt(), QStringLiteral("SELECT BELEPKOD FROM BELEP")),
                 QString::number(success ? 4 : previous));
    }

    void kmtHeldByAnotherCopyFailsSilently() {
        context().entryCode = 0;
        const Database holder =
            openDataFile(context(), context().paths().kmtDb(), Database::OpenMode::Exclusive);
        EntryCodes steps(context());
        QCOMPARE(steps.run(), EntryCodes::Result::KmtDbUnavailable);
        QCOMPARE(context().entryCode, 0);
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(row(QStringLiteral("BELEP")), QStringLiteral("0/0/0/0"));
    }
};

QTEST_GUILESS_MAIN(KeyAllocationTest)
#include "tst_key_allocation.moc"
