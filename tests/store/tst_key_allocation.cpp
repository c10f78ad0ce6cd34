// Key allocation and the entry-code steps of the login, in a data folder and
// on a register of the tests' own PostgreSQL cluster: the same cases as one
// table on both engines wherever the behaviour is the same.
#include "KeyTestRegisters.h"
#include "common/LogicTestBase.h"
#include "core/BusyIndicator.h"
#include "store/EntryCodes.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/RunningCopyMark.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <functional>
#include <thread>

namespace {

// Title of the question asked when a key row stays held: after twenty contended reads on a folder,
// or after the wait on a server.
const QString kRoadBlock = QStringLiteral("ÚTLEZÁRÁS");
// Title that every question about the entry-code row carries in entryRowHeldByAnotherCopy.
const QString kCallProgrammer =
    QStringLiteral("Megérett az idő arra, hogy felhívja a programozót!");
// First question when another copy holds the BELEP row in a data folder; asked again after each
// Yes once twenty more reads have found the row still held.
const QString kEntryRowBusy =
    QStringLiteral("A <BELEP> rekordot valaki folyamatosan zárolja! Folytatja a próbálkozást?");
// Follow-up question shown after a No to kEntryRowBusy; a Yes takes the row over and hands out the
// next code, and its default answer is No.
const QString kForceUnlock = QStringLiteral(
    "A zárolást önkényesen is feloldhatja, de javasoljuk, hogy hívja fel a programozót! "
    "Megszüntessem a zárolást?");
// Second message of a failed exit check; it follows the message that names the specific finding.
const QString kExitCheckFailed =
    QStringLiteral("A <KILÉPÉS ELLENŐRZÉS> nem sikerült, hívja a programozót!");

// A scripted prompter that lets the test act, as another program copy would,
// at the moment a question is shown.
class HookedPrompter : public ScriptedPrompter {
  public:
    // Only questions, meaning messages with buttons other than Ok, run the hook; plain error
    // notices pass straight through. The hook runs before the scripted answer is returned, so
    // whatever it changes is what the allocation reads after the answer.
    Msg::Answer show(const Message& message) override {
        if (message.buttons != Msg::Buttons::Ok && onQuestion) onQuestion();
        return ScriptedPrompter::show(message);
    }
    // Empty unless a test sets it; show checks it before calling.
    std::function<void()> onQuestion;
};

// The busy stretches logic marks, in order: true at a begin, false at an end.
class RecordingBusy : public BusyIndicator {
  public:
    // Each begin and end is appended in the order it arrives, so a test can check that the
    // stretches are paired and not nested, as previousRunIsCleanedUp does with {true, false, true,
    // false}.
    void begin() override { marks << true; }
    void end() override { marks << false; }
    QList<bool> marks;
};

// Engine names taken from KeyTestRegisters; they are the values of each case's "engine" column and
// are compared against it wherever the engines behave differently.
const QString kSqlite = KeyTestRegisters::sqlite();
const QString kServer = KeyTestRegisters::server();

// A row for each engine named in engines ("sqlite", "server" or both), its
// name ending in the engine's; fill adds the row's other columns.
template <typename Fill>
void rowsFor(const QStringList& engines, const char* name, Fill fill) {
    // Each row is named "<name> / <engine>" and gets the engine as its first value, so every data
    // function that uses this must declare "engine" as its first column; fill then appends the
    // remaining columns in declaration order.
    for (const QString& engine : engines)
        fill(QTest::newRow(QByteArray(name).append(" / ").append(engine.toLatin1()).constData())
             << engine);
}

// The same row for both engines, the SQLite one first.
template <typename Fill>
void bothEngines(const char* name, Fill fill) {
    rowsFor({kSqlite, kServer}, name, fill);
}

// Rows that have only the engine column.
void bothEngines(const char* name) {
    bothEngines(name, [](QTestData&) {});
}

}  // namespace

// The engine a data-driven case names; a register that could not be made ends the case.
#define USE_ENGINE(engine)                      \
    do {                                        \
        useEngine(engine);                      \
        if (QTest::currentTestFailed()) return; \
    } while (false)

// Each data-driven case picks its register with USE_ENGINE; cases without an engine column run
// only on the data folder that setUp prepares. context(), prompter() and folder() come from
// LogicTestBase.
class KeyAllocationTest : public LogicTestBase {
    Q_OBJECT

  private:
    // Started once for the whole run in initTestCase and stopped in cleanupTestCase; use() points
    // the context at one engine's register and returns a failure text, which is empty on success.
    KeyTestRegisters registers_;

    // The register the test runs on (see KeyTestRegisters).
    void useEngine(const QString& engine) {
        // QVERIFY2 returns only from this helper on failure, which is why USE_ENGINE checks
        // currentTestFailed before the case goes on.
        const QString failure = registers_.use(context(), engine);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Each call opens a fresh handle on whatever register the context paths name at that moment,
    // so after useEngine it reaches the chosen engine.
    Database lapok() { return openDataFile(context(), context().paths().lapokDb()); }
    Database kmt() { return openDataFile(context(), context().paths().kmtDb()); }

    // A one-off statement run on its own fresh handle.
    void exec(const QString& sql, const QVariantList& params = {}) { lapok().execute(sql, params); }

    // Writes a key row as an upsert: update first, and insert only when no row changed. The insert
    // lists its values in the order TABLENAME, NEWKOD, OLDKOD, TRANSLOCK, BELEPKOD, which relies
    // on the table declaring its columns in that order.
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

    // Joins the first column of every row, in the order returned, with commas; no rows give an
    // empty string.
    QString column(Database db, const QString& select) {
        Recordset rs = db.openRecordset(select);
        QStringList values;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) values << rs.text(rs.fieldName(0));
        return values.join(u',');
    }

    // Sets the code stored in the kmt register's BELEP table, which the next EntryCodes run reads
    // as the previous run's code.
    void setPreviousRun(int code) {
        Database db = kmt();
        db.execute(QStringLiteral("UPDATE BELEP SET BELEPKOD = ?"), {code});
    }

    // Checks that every finding is shown as a critical message with a beep, with the exact text
    // and title.
    void verifyMessage(const Message& m, const QString& text, const QString& title) {
        QCOMPARE(m.text, text);
        QCOMPARE(m.title, title);
        QCOMPARE(m.icon, Msg::Icon::Critical);
        QVERIFY(m.beep);
    }

    // Each case starts on a fresh copy of the source register in a new scratch folder; USE_ENGINE
    // may then move the context to a server register.
    void setUp() override {
        const QString data = folder().scratch(QStringLiteral("adat"));
        QVERIFY(QDir().mkpath(data));
        context().paths().setDataFolder(data);
        QVERIFY(QFile::copy(context().paths().sourceLapokDb(), context().paths().lapokDb()));
        // This copy's entry code; it is the holder written into key rows, for example the 5 in
        // "42/41/1/5".
        context().entryCode = 5;
    }

  private slots:
    // A register that cannot be started fails the whole run here rather than each case.
    void initTestCase() {
        const QString failure = registers_.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanupTestCase() { registers_.stop(); }

    // wide selects the 32-bit newCodeLong/releaseCodeLong pair; the rows in other letter cases
    // expect the same result as the upper-case names.
    void allocateAndRelease_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("wide");
        bothEngines("companies", [](QTestData& row) { row << "CEGEK" << false; });
        bothEngines("submissions", [](QTestData& row) { row << "DOKUMENTUM" << false; });
        bothEngines("signatories", [](QTestData& row) { row << "TJOGKEPV" << false; });
        bothEngines("name in other letter case", [](QTestData& row) { row << "cegek" << false; });
        bothEngines("sheets, 32-bit", [](QTestData& row) { row << "LAPOK" << true; });
        bothEngines("items, 32-bit", [](QTestData& row) { row << "VA8_9DATA" << true; });
        bothEngines("items in other letter case",
                    [](QTestData& row) { row << "va8_9Data" << true; });
    }

    // Trace: the row is free at 41/40, so the new code is 41 + 1 = 42, NEWKOD becomes 42, OLDKOD
    // takes the old NEWKOD 41, and the row is locked for holder 5. Releasing clears only the lock
    // and keeps both codes and the holder.
    void allocateAndRelease() {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(bool, wide);
        USE_ENGINE(engine);
        setRow(table, 41, 40, false, 0);
        KeyAllocation keys(context());
        const qint64 code = wide ? keys.newCodeLong(table) : keys.newCode(table);
        QCOMPARE(code, 42);
        QCOMPARE(row(table), QStringLiteral("42/41/1/5"));
        QVERIFY(wide ? keys.releaseCodeLong(table, 42) : keys.releaseCode(table, 42));
        QCOMPARE(row(table), QStringLiteral("42/41/0/5"));
        QVERIFY(prompter().shown.isEmpty());
        // The row was free, so no read had to be repeated.
        QCOMPARE(keys.contendedReads(), 0);
    }

    void runOfCodes_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("run of codes");
    }

    // A run of codes under one lock: the first is handed out, the row moves on
    // by the whole run and is released with the last; a run past the largest
    // code is refused and leaves the row free (on a server untouched: the mark
    // and the codes are written together or not at all).
    void runOfCodes() {
        QFETCH(QString, engine);
        USE_ENGINE(engine);
        setRow(QStringLiteral("VA8_9DATA"), 41, 40, false, 0);
        KeyAllocation keys(context());
        QCOMPARE(keys.newCodesLong(QStringLiteral("VA8_9DATA"), 615), 42);
        QCOMPARE(row(QStringLiteral("VA8_9DATA")), QStringLiteral("656/41/1/5"));
        QVERIFY(keys.releaseCodeLong(QStringLiteral("VA8_9DATA"), 656));
        QCOMPARE(row(QStringLiteral("VA8_9DATA")), QStringLiteral("656/41/0/5"));

        // 2147483640 + 8 = 2147483648 passes the largest 32-bit code 2147483647, so the run is
        // refused and 0 is returned; a run of 0 codes is refused as well.
        setRow(QStringLiteral("VA8_9DATA"), 2147483640, 0, false, 0);
        QCOMPARE(keys.newCodesLong(QStringLiteral("VA8_9DATA"), 8), 0);
        QCOMPARE(keys.newCodesLong(QStringLiteral("VA8_9DATA"), 0), 0);
        // On SQLite the refused run still writes this copy's code 5 as holder but leaves the row
        // unlocked; on the server the row keeps its holder 0.
        QCOMPARE(row(QStringLiteral("VA8_9DATA")), engine == kSqlite
                                                       ? QStringLiteral("2147483640/0/0/5")
                                                       : QStringLiteral("2147483640/0/0/0"));
        // 2147483640 + 7 = 2147483647 fits exactly, so the first code 2147483641 is handed out.
        QCOMPARE(keys.newCodesLong(QStringLiteral("VA8_9DATA"), 7), 2147483641);
    }

    void ownMarkGoesStraightOn_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("own mark");
    }

    // The row is already locked under this copy's own code 5, so the allocation neither waits nor
    // asks: it counts on from 10 to 11.
    void ownMarkGoesStraightOn() {
        QFETCH(QString, engine);
        USE_ENGINE(engine);
        setRow(QStringLiteral("CEGEK"), 10, 9, true, 5);
        KeyAllocation keys(context());
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 11);
        QCOMPARE(keys.contendedReads(), 0);
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("11/10/1/5"));
    }

    // Each case tries a release on a row that does not match it and expects one critical message.
    // The last three cases share the damaged-table text and differ only in title: the row is
    // unlocked, it is held by 77, or code 11 does not match NEWKOD 10.
    void releaseFindings_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("holder");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString damaged =
            QStringLiteral("A CEGEK táblát logikai sérülés érte, hívja a programozót!");
        bothEngines("no row", [](QTestData& row) {
            row << true << 5 << "NINCSILYEN" << 10
                << "A NINCSILYEN tábla kódsor nem létezik, hívja a programozót!"
                << "ZSÁKUTCA";
        });
        bothEngines("not locked", [&](QTestData& row) {
            row << false << 5 << "CEGEK" << 10 << damaged << "CSÚSZÓS ÚTTEST";
        });
        bothEngines("foreign holder", [&](QTestData& row) {
            row << true << 77 << "CEGEK" << 10 << damaged << "ELŐZNI TILOS";
        });
        bothEngines("other code", [&](QTestData& row) {
            row << true << 5 << "CEGEK" << 11 << damaged << "VILÁGVÉGE";
        });
    }

    void releaseFindings() {
        QFETCH(QString, engine);
        QFETCH(bool, lock);
        QFETCH(int, holder);
        QFETCH(QString, table);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, title);
        USE_ENGINE(engine);
        setRow(QStringLiteral("CEGEK"), 10, 9, lock, holder);
        // Captured before the release so that the check can show the failed release wrote nothing.
        const QString before = row(QStringLiteral("CEGEK"));
        KeyAllocation keys(context());
        QVERIFY(!keys.releaseCode(table, code));
        QCOMPARE(prompter().shown.size(), 1);
        verifyMessage(prompter().last(), text, title);
        QCOMPARE(row(QStringLiteral("CEGEK")), before);
    }

    // No engine column: these run only on the data folder. The item table, in any letter case and
    // with or without its Data suffix, is refused by the 16-bit newCode/releaseCode pair.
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
        // Locked by this copy's own code, so the refusal cannot come from a foreign holder.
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
        // The refusal leaves the row exactly as it was set.
        QCOMPARE(row(QStringLiteral("VA8_9DATA")), QStringLiteral("7/6/1/5"));
    }

    // A last of 0 means the case sets no row. The used-up cases put the row at its largest code;
    // on SQLite the refusal writes holder 5 and no lock, while on the server the row stays as set,
    // with holder 0. An empty message means no message is expected.
    void newCodeFails_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        bothEngines("no key row", [](QTestData& row) {
            row << "NINCSILYEN" << false << qint64(0) << "nincs"
                << "A NINCSILYEN tábla kódsor nem létezik, hívja a programozót!";
        });
        // A used-up table must not stay locked for every other copy; a server
        // writes nothing at all for a refused code.
        rowsFor({kSqlite}, "16-bit codes used up", [](QTestData& row) {
            row << "CEGEK" << false << qint64(32767) << "32767/32766/0/5"
                << "";
        });
        rowsFor({kServer}, "16-bit codes used up", [](QTestData& row) {
            row << "CEGEK" << false << qint64(32767) << "32767/32766/0/0"
                << "";
        });
        rowsFor({kSqlite}, "32-bit codes used up", [](QTestData& row) {
            row << "VA8_9DATA" << true << qint64(2147483647) << "2147483647/2147483646/0/5"
                << "";
        });
        rowsFor({kServer}, "32-bit codes used up", [](QTestData& row) {
            row << "VA8_9DATA" << true << qint64(2147483647) << "2147483647/2147483646/0/0"
                << "";
        });
    }

    void newCodeFails() {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(bool, wide);
        QFETCH(qint64, last);
        QFETCH(QString, after);
        QFETCH(QString, message);
        USE_ENGINE(engine);
        // Trace: last 32767 sets NEWKOD 32767 and OLDKOD 32766, unlocked and without a holder.
        if (last > 0) setRow(table, last, last - 1, false, 0);
        KeyAllocation keys(context());
        // Both results are widened to qint64 so that a single comparison with 0 covers either
        // return type.
        QCOMPARE(wide ? qint64(keys.newCodeLong(table)) : qint64(keys.newCode(table)), 0);
        QCOMPARE(row(table), after);
        if (message.isEmpty()) {
            QVERIFY(prompter().shown.isEmpty());
        } else {
            QCOMPARE(prompter().shown.size(), 1);
            verifyMessage(prompter().last(), message, QStringLiteral("OMLÁSVESZÉLY"));
        }
    }

    // An empty dataSet stands for a scratch folder that is never created; a name without a colon
    // becomes a database URL on the tests' cluster; anything else is used as the data folder as it
    // stands.
    void runTimeErrorsEndQuietly_data() {
        QTest::addColumn<QString>("dataSet");
        QTest::newRow("no such folder") << QString();
        // A database the cluster does not have, and a port where none listens.
        QTest::newRow("no such database") << QStringLiteral("nincsilyen");
        QTest::newRow("no server") << QStringLiteral("postgresql://orvenyes@127.0.0.1:1/x");
    }

    // There is no USE_ENGINE here: the data folder is set directly. Each of the five calls must
    // fail without showing any message.
    void runTimeErrorsEndQuietly() {
        QFETCH(QString, dataSet);
        if (dataSet.isEmpty())
            context().paths().setDataFolder(folder().scratch(QStringLiteral("nincs")));
        else if (!dataSet.contains(u':'))
            context().paths().setDataFolder(registers_.cluster().url(dataSet));
        else
            context().paths().setDataFolder(dataSet);
        KeyAllocation keys(context());
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 0);
        QCOMPARE(keys.newCodeLong(QStringLiteral("LAPOK")), 0);
        QVERIFY(!keys.releaseCode(QStringLiteral("CEGEK"), 1));
        QCOMPARE(keys.newEntryCode(3), 0);
        QVERIFY(!keys.serviceCodes(3, context().paths().lapokDb()));
        QVERIFY(prompter().shown.isEmpty());
    }

    void rowHeldByAnotherRunAsksOnTheTwentiethRead_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("held");
    }

    // The holder runs: its mark stands (a held file in a folder, its entry
    // code's lock on a server).
    void rowHeldByAnotherRunAsksOnTheTwentiethRead() {
        QFETCH(QString, engine);
        USE_ENGINE(engine);
        const auto holder = RunningCopyMark::take(context().dataFolder(), 77);
        QVERIFY(holder);
        setRow(QStringLiteral("CEGEK"), 10, 9, true, 77);
        prompter().answer(Msg::Answer::No);
        KeyAllocation keys(context());
        // The No to the question ends the attempt with 0.
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 0);
        // Twenty repeated reads of the held row come before the question.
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
        // The foreign holder's row is left as it was.
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("10/9/1/77"));
    }

    void markOfAnEndedCopyIsTakenOver_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("ended holder");
    }

    // The holder ended without releasing: its mark in a folder is a file no
    // one holds, on a server an entry code whose lock no session holds.
    void markOfAnEndedCopyIsTakenOver() {
        QFETCH(QString, engine);
        USE_ENGINE(engine);
        // The mark is taken and dropped at once, so code 77 no longer runs. On SQLite the mark's
        // file is then created again without being held, leaving a file behind that no copy holds.
        RunningCopyMark::take(context().dataFolder(), 77).reset();
        if (engine == kSqlite) {
            QFile left(RunningCopyMark::pathOf(context().dataFolder(), 77));
            QVERIFY(left.open(QIODevice::WriteOnly));
        }
        setRow(QStringLiteral("CEGEK"), 10, 9, true, 77);
        KeyAllocation keys(context());
        // Trace: the ended holder's lock is taken over, 10 becomes 11, and the holder becomes this
        // copy's 5.
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 11);
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("11/10/1/5"));
        QVERIFY(keys.releaseCode(QStringLiteral("CEGEK"), 11));
    }

    void yesKeepsTryingUntilTheRowIsFree_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("yes");
    }

    // A second AppContext with its own HookedPrompter on the same data folder lets the hook change
    // the row while a question is shown.
    void yesKeepsTryingUntilTheRowIsFree() {
        QFETCH(QString, engine);
        USE_ENGINE(engine);
        const auto holder = RunningCopyMark::take(context().dataFolder(), 77);
        QVERIFY(holder);
        setRow(QStringLiteral("CEGEK"), 10, 9, true, 77);
        HookedPrompter prompter;
        // The paths are built from the test folder, and the data folder is copied from the main
        // context so that they point to the register USE_ENGINE chose.
        ProgramPaths paths(folder().path());
        paths.setDataFolder(context().paths().dataFolder());
        AppContext copy(paths, Settings{}, prompter, folder().clock());
        copy.entryCode = 5;
        KeyAllocation keys(copy);
        QList<int> readsAtQuestion;
        // Trace: the first question comes after 20 reads and is answered Yes; the second comes
        // after 40 reads, and the hook frees the row before the second Yes is returned, so the
        // next read finds it free and hands out 11.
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

    // Another copy's transaction holds the key row on the server: the
    // allocation waits for it and counts on from what that copy committed,
    // never from what it read before.
    void serverWaitsForARowAnotherCopyHolds() {
        USE_ENGINE(kServer);
        setRow(QStringLiteral("CEGEK"), 10, 9, false, 0);
        Database other = lapok();
        other.beginTrans();
        other.openRecordset(
            QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME = 'CEGEK' FOR UPDATE"));
        // other is captured by reference, so the thread is joined before any result is checked and
        // before other leaves scope.
        std::thread commitLater([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            other.execute(
                QStringLiteral("UPDATE KMTKODOK SET NEWKOD = 20, OLDKOD = 19 WHERE TABLENAME = "
                               "'CEGEK'"));
            other.commitTrans();
        });
        KeyAllocation keys(context());
        QElapsedTimer waited;
        waited.start();
        // Blocks on the row lock until the thread commits, then reads the committed 20 and hands
        // out 21, not the 11 that was there before.
        const int code = keys.newCode(QStringLiteral("CEGEK"));
        commitLater.join();
        QCOMPARE(code, 21);
        // 400 rather than 500 leaves room for timer slack around the half-second sleep.
        QVERIFY(waited.elapsed() >= 400);
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("21/20/1/5"));
        QVERIFY(prompter().shown.isEmpty());
    }

    // A copy that hangs with the row locked: after the wait the user is asked,
    // as for a row that stays busy in a folder.
    void serverAsksWhenTheRowStaysLocked() {
        USE_ENGINE(kServer);
        Database other = lapok();
        // hanging stays in scope until the case ends, so the row lock is held for the whole
        // allocation.
        Transaction hanging(other);
        other.openRecordset(
            QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME = 'CEGEK' FOR UPDATE"));
        prompter().answer(Msg::Answer::No);
        KeyAllocation keys(context());
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 0);
        // The server asks with its own text, which differs from the folder's held-row question,
        // but uses the same title.
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("A CEGEK tábla jelenleg foglalt, nem editálható! "
                                            "Folytatja a próbálkozást?")});
        QCOMPARE(prompter().last().title, kRoadBlock);
    }

    // Columns: last is the BELEP row's BELEPKOD, holderPrevious its OLDKOD, lock its TRANSLOCK,
    // previous the argument to newEntryCode, and running the code of a live mark (0 for none).
    // Trace: 41 counts on to 42, 9999 wraps to 1, and -1 + 1 = 0 becomes 1.
    void newEntryCode_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("holderPrevious");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("expected");
        bothEngines("counts on", [](QTestData& r) { r << 41 << 0 << false << 12 << 0 << 42; });
        bothEngines("wraps after 9999",
                    [](QTestData& r) { r << 9999 << 0 << false << 12 << 0 << 1; });
        bothEngines("computed 0 becomes 1",
                    [](QTestData& r) { r << -1 << 0 << false << 12 << 0 << 1; });
        bothEngines("first run", [](QTestData& r) { r << 0 << 0 << false << 0 << 0 << 1; });
        // In a folder, a locked row is not waited on when its OLDKOD or BELEPKOD equals the
        // previous code 12, or when its BELEPKOD is 0, as these three rows show.
        bothEngines("mark of own previous run",
                    [](QTestData& r) { r << 41 << 12 << true << 12 << 0 << 42; });
        bothEngines("mark while own code was the last",
                    [](QTestData& r) { r << 12 << 30 << true << 12 << 0 << 13; });
        bothEngines("mark without holder",
                    [](QTestData& r) { r << 0 << 30 << true << 12 << 0 << 1; });
        // On a server the row's lock does the mark's work: another copy's mark
        // is no reason to wait, and a code a running copy holds is passed over.
        rowsFor({kServer}, "another copy's mark",
                [](QTestData& r) { r << 50 << 300 << true << 7 << 0 << 51; });
        rowsFor({kServer}, "running copy's code passed over",
                [](QTestData& r) { r << 41 << 0 << false << 12 << 42 << 43; });
        rowsFor({kServer}, "passed over past 9999",
                [](QTestData& r) { r << 9998 << 0 << false << 12 << 9999 << 1; });
    }

    void newEntryCode() {
        QFETCH(QString, engine);
        QFETCH(int, last);
        QFETCH(int, holderPrevious);
        QFETCH(bool, lock);
        QFETCH(int, previous);
        QFETCH(int, running);
        QFETCH(int, expected);
        USE_ENGINE(engine);
        // The running copy's mark is kept alive in other for the whole case.
        const auto other = running ? RunningCopyMark::take(context().dataFolder(), running)
                                   : std::unique_ptr<RunningCopyMark>();
        QCOMPARE(bool(other), running != 0);
        // NEWKOD is 0 on every row set here, and the check below expects it to stay 0.
        setRow(QStringLiteral("BELEP"), 0, holderPrevious, lock, last);
        KeyAllocation keys(context());
        QCOMPARE(keys.newEntryCode(previous), expected);
        // Afterwards the row carries the previous code as OLDKOD, is unlocked, and stores the new
        // code as BELEPKOD.
        QCOMPARE(row(QStringLiteral("BELEP")),
                 QStringLiteral("0/%1/0/%2").arg(previous).arg(expected));
        QVERIFY(prompter().shown.isEmpty());
        // The one code passed over costs exactly one extra read.
        QCOMPARE(keys.contendedReads(), running ? 1 : 0);
        // On a server the new code's lock comes with it: no other copy gets it.
        const std::unique_ptr<RunningCopyMark> mark = keys.takeEntryMark();
        QCOMPARE(bool(mark), engine == kServer);
        // The new code's mark is held by the returned object, so taking it again has to fail.
        if (mark) QVERIFY(!RunningCopyMark::take(context().dataFolder(), expected));
    }

    // The answers are queued in order. Trace: with No, Yes the row is taken over and gets 50 + 1 =
    // 51, giving "0/7/0/51"; with No, No nothing is handed out and the row stays as set; a Yes
    // instead brings twenty more reads and the busy question again.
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

    // In a data folder: the entry-code row's mark, which a server does not use.
    void entryRowHeldByAnotherCopy() {
        QFETCH(QList<Msg::Answer>, answers);
        QFETCH(QStringList, questions);
        QFETCH(int, expected);
        setRow(QStringLiteral("BELEP"), 0, 300, true, 50);
        for (const Msg::Answer a : answers) prompter().answer(a);
        KeyAllocation keys(context());
        QCOMPARE(keys.newEntryCode(7), expected);
        QCOMPARE(prompter().texts(), questions);
        // Twenty reads go before each busy question except the first, and the unlock question adds
        // none: 2 questions give 20 reads, 3 give 40.
        QCOMPARE(keys.contendedReads(), 20 * (questions.size() - 1));
        for (const Message& m : prompter().shown) {
            QCOMPARE(m.title, kCallProgrammer);
            QCOMPARE(m.buttons, Msg::Buttons::YesNo);
            QCOMPARE(m.icon, Msg::Icon::Question);
            QVERIFY(m.beep);
        }
        // The last question is always the unlock question, and its default answer is No.
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
        QCOMPARE(row(QStringLiteral("BELEP")),
                 expected ? QStringLiteral("0/7/0/51") : QStringLiteral("0/300/1/50"));
    }

    void newEntryCodeWithoutItsRow_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("no entry-code row");
    }

    // Without its BELEP key row, newEntryCode returns 0 and shows one critical message.
    void newEntryCodeWithoutItsRow() {
        QFETCH(QString, engine);
        USE_ENGINE(engine);
        exec(QStringLiteral("DELETE FROM KMTKODOK WHERE TABLENAME = 'BELEP'"));
        KeyAllocation keys(context());
        QCOMPARE(keys.newEntryCode(3), 0);
        QCOMPARE(prompter().shown.size(), 1);
        verifyMessage(prompter().last(),
                      QStringLiteral("A <BELEP> rekord kódsor nem létezik, hívja a programozót!"),
                      QStringLiteral("OMLÁSVESZÉLY"));
    }

    // The running-copy case exists only for the server; there the previous run's code 7 is held by
    // a live mark.
    void serviceCodesRepairsThePreviousRunsRows_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("previousRuns");
        bothEngines("previous run ended", [](QTestData& row) { row << false; });
        // A code is free again as soon as its copy ends on a server: another
        // running copy may hold the previous code by now, and its marks are live.
        rowsFor({kServer}, "previous code held by a running copy",
                [](QTestData& row) { row << true; });
    }

    void serviceCodesRepairsThePreviousRunsRows() {
        QFETCH(QString, engine);
        QFETCH(bool, previousRuns);
        USE_ENGINE(engine);
        // The previous run's code: the rows locked by it are the ones to repair.
        const int previous = 7;
        const auto running = previousRuns ? RunningCopyMark::take(context().dataFolder(), previous)
                                          : std::unique_ptr<RunningCopyMark>();
        QCOMPARE(bool(running), previousRuns);
        // The repair sets a table's key row to the largest existing code: CEGEK holds 1, 9 and 3,
        // so it becomes 9/9/0/0; TJOGKEPV reaches 7; VA8_9DATA is counted by LAPTETKOD, reaching
        // 41.
        for (int code : {1, 9, 3})
            exec(QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES (?, 'x')"), {code});
        for (int code : {2, 7})
            exec(QStringLiteral("INSERT INTO TJOGKEPV (KEPVKOD) VALUES (?)"), {code});
        for (int code : {41, 40})
            exec(QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD) VALUES (?)"), {code});
        // Survives only if none of the names below is run as a statement; it is checked after the
        // repair.
        exec(QStringLiteral("CREATE TABLE X (A SHORT)"));
        struct Case {
            QString name;
            qint64 newKod, oldKod;
            bool lock;
            int holder;
            QString after;
        };
        const QString kept = QStringLiteral("keep");
        // Rows other than the previous run's are left alone, with two exceptions: ARCHIV, locked
        // without a holder, is unlocked, while a_sys_regi in the same state stays locked. BELEP,
        // the A_SYS rows, a table that does not exist and names carrying statement text keep their
        // lock.
        const QList<Case> cases{
            {"CEGEK", 12, 11, true, previous, previousRuns ? kept : "9/9/0/0"},
            // an empty table keeps its codes
            {"DOKUMENTUM", 5, 4, true, previous, previousRuns ? kept : "5/4/0/0"},
            {"TJOGKEPV", 8, 7, true, previous, previousRuns ? kept : "7/7/0/0"},
            {"VA8_9DATA", 50, 49, true, previous, previousRuns ? kept : "41/41/0/0"},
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
        // lastFailure is printed if the repair reports failure.
        QVERIFY2(keys.serviceCodes(previous, context().paths().lapokDb()),
                 qPrintable(keys.lastFailure()));
        // A kept row is expected exactly as it was set: locked, with its own codes and holder.
        for (const Case& c : cases) {
            const QString after =
                c.after == kept
                    ? QStringLiteral("%1/%2/1/%3").arg(c.newKod).arg(c.oldKod).arg(c.holder)
                    : c.after;
            // The failure message carries the row's actual value.
            QVERIFY2(row(c.name) == after, qPrintable(c.name + ": " + row(c.name)));
        }
        QVERIFY(lapok().hasTable(QStringLiteral("X")));
        QVERIFY(prompter().shown.isEmpty());
    }

    // Both cases leave KMTKODOK with only its BELEP row; an empty path is refused with its own
    // message before that is noticed.
    void serviceCodesRefuses_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("emptyPath");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        bothEngines("empty path", [](QTestData& row) {
            row << true << "A kódok szervizelése útvonal hiba miatt nem sikerült!"
                << "Üres elérési út";
        });
        bothEngines("only the entry-code row", [](QTestData& row) {
            row << false << "A <KMTKODOK> tábla hiányos, hívja a programozót!"
                << "LENIN ÉL";
        });
    }

    void serviceCodesRefuses() {
        QFETCH(QString, engine);
        QFETCH(bool, emptyPath);
        QFETCH(QString, text);
        QFETCH(QString, title);
        USE_ENGINE(engine);
        exec(QStringLiteral("DELETE FROM KMTKODOK WHERE TABLENAME <> 'BELEP'"));
        KeyAllocation keys(context());
        QVERIFY(!keys.serviceCodes(7, emptyPath ? QString() : context().paths().lapokDb()));
        QCOMPARE(prompter().shown.size(), 1);
        verifyMessage(prompter().last(), text, title);
    }

    void firstRunCreatesBelep_data() {
        QTest::addColumn<QString>("engine");
        bothEngines("first run");
    }

    // entryCode 0 and no BELEP table in the kmt register make this the first run: previous code 0,
    // new code 1, and the table is created.
    void firstRunCreatesBelep() {
        QFETCH(QString, engine);
        USE_ENGINE(engine);
        context().entryCode = 0;
        kmt().execute(QStringLiteral("DROP TABLE BELEP"));
        EntryCodes steps(context());
        QCOMPARE(steps.run(), EntryCodes::Result::Success);
        QCOMPARE(context().previousEntryCode, 0);
        QCOMPARE(context().entryCode, 1);
        QCOMPARE(column(kmt(), QStringLiteral("SELECT BELEPKOD FROM BELEP")), QStringLiteral("1"));
        QCOMPARE(row(QStringLiteral("BELEP")), QStringLiteral("0/0/0/1"));
        // The run shows the other copies that it is alive for as long as it runs.
        QVERIFY(context().runningMark);
        // The context holds the running mark for code 1, so no one else can take it.
        QVERIFY(!RunningCopyMark::take(context().dataFolder(), 1));

        // The next run of the same copy goes on from its stored code.
        context().entryCode = 0;
        // Dropping the mark ends the run as a copy's exit would; the next run reads 1 from BELEP
        // and goes on to 2.
        context().runningMark.reset();
        EntryCodes next(context());
        QCOMPARE(next.run(), EntryCodes::Result::Success);
        QCOMPARE(context().previousEntryCode, 1);
        QCOMPARE(context().entryCode, 2);
        QCOMPARE(column(kmt(), QStringLiteral("SELECT BELEPKOD FROM BELEP")), QStringLiteral("2"));
        QVERIFY(prompter().shown.isEmpty());
    }

    void previousRunIsCleanedUp_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("previousRuns");
        bothEngines("previous run ended", [](QTestData& row) { row << false; });
        rowsFor({kServer}, "previous code held by a running copy",
                [](QTestData& row) { row << true; });
    }

    // The previous run used code 7: it locked CEGEK and left print rows under codes 7, 8, 7 and 9.
    void previousRunIsCleanedUp() {
        QFETCH(QString, engine);
        QFETCH(bool, previousRuns);
        USE_ENGINE(engine);
        const auto running = previousRuns ? RunningCopyMark::take(context().dataFolder(), 7)
                                          : std::unique_ptr<RunningCopyMark>();
        QCOMPARE(bool(running), previousRuns);
        context().entryCode = 0;
        setPreviousRun(7);
        setRow(QStringLiteral("BELEP"), 0, 0, false, 7);
        setRow(QStringLiteral("CEGEK"), 4, 3, true, 7);
        // Two rows under code 7 in each print table, so the purge has more than one row to remove.
        for (int code : {7, 8, 7, 9}) {
            exec(QStringLiteral("INSERT INTO VA8_9 (BELEPKOD, CEGKOD) VALUES (?, 1)"), {code});
            exec(QStringLiteral("INSERT INTO PRMELLMEGJ (BELEPKOD, CEGKOD) VALUES (?, 1)"), {code});
        }
        // The only CEGEK code, so the repair sets the row to 2/2/0/0.
        exec(QStringLiteral("INSERT INTO CEGEK (CEGKOD) VALUES (2)"));
        // Restored to none right after the run so the context no longer points at this local
        // object.
        RecordingBusy busy;
        context().setBusyIndicator(busy);
        EntryCodes steps(context());
        QCOMPARE(steps.run(), EntryCodes::Result::Success);
        context().setBusyIndicator(BusyIndicator::none());
        QCOMPARE(context().previousEntryCode, 7);
        // Trace: BELEP's stored 7 counts on to 8.
        QCOMPARE(context().entryCode, 8);
        QCOMPARE(column(kmt(), QStringLiteral("SELECT BELEPKOD FROM BELEP")), QStringLiteral("8"));
        // The rows of a copy that runs under the previous code are its own.
        const QString printRows = previousRuns ? QStringLiteral("7,7,8,9") : QStringLiteral("8,9");
        QCOMPARE(column(lapok(), QStringLiteral("SELECT BELEPKOD FROM VA8_9 ORDER BY BELEPKOD")),
                 printRows);
        QCOMPARE(
            column(lapok(), QStringLiteral("SELECT BELEPKOD FROM PRMELLMEGJ ORDER BY BELEPKOD")),
            printRows);
        QCOMPARE(row(QStringLiteral("CEGEK")),
                 previousRuns ? QStringLiteral("4/3/1/7") : QStringLiteral("2/2/0/0"));
        // The purge and the exit check each show the busy pointer.
        QCOMPARE(busy.marks, QList<bool>({true, false, true, false}));
        QVERIFY(prompter().shown.isEmpty());
    }

    // statements prepare the register, previous is the stored previous code, result is the
    // expected EntryCodes result as an int, and messages are the texts expected in order; "@lapok"
    // is replaced by the lapok register path in the test itself.
    void entryStepsFail_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("messages");
        const int success = int(EntryCodes::Result::Success);
        const int purgeFailed = int(EntryCodes::Result::PurgeFailed);
        const int exitFailed = int(EntryCodes::Result::ExitCheckFailed);
        bothEngines("no entry-code row", [&](QTestData& row) {
            row << QStringList{"DELETE FROM KMTKODOK WHERE TABLENAME = 'BELEP'"} << 3 << exitFailed
                << QStringList{"A <BELEP> rekord kódsor nem létezik, hívja a programozót!",
                               kExitCheckFailed};
        });
        bothEngines("repair impossible", [&](QTestData& row) {
            row << QStringList{"DELETE FROM KMTKODOK WHERE TABLENAME <> 'BELEP'"} << 3 << exitFailed
                << QStringList{"A <KMTKODOK> tábla hiányos, hívja a programozót!",
                               kExitCheckFailed};
        });
        // With a previous code of 0 the repair is skipped, so an incomplete KMTKODOK does no harm.
        bothEngines("first run needs no repair", [&](QTestData& row) {
            row << QStringList{"DELETE FROM KMTKODOK WHERE TABLENAME <> 'BELEP'"} << 0 << success
                << QStringList{};
        });
        // The engine's own words end the message; the server's are its own.
        rowsFor({kSqlite}, "print table unusable", [&](QTestData& row) {
            row << QStringList{"DROP TABLE PRMELLMEGJ", "CREATE TABLE PRMELLMEGJ (MEGJEGYZES MEMO)"}
                << 3 << purgeFailed
                << QStringList{
                       "A <<VA8_9>> nyomtató file kiürítése nem sikerült!\n"
                       "Az adatbázis-kezelő válasza: no such column: BELEPKOD (@lapok)"};
        });
        rowsFor({kServer}, "print table unusable", [&](QTestData& row) {
            row << QStringList{"DROP TABLE PRMELLMEGJ", "CREATE TABLE PRMELLMEGJ (MEGJEGYZES MEMO)"}
                << 3 << purgeFailed
                << QStringList{
                       "A <<VA8_9>> nyomtató file kiürítése nem sikerült!\n"
                       "Az adatbázis-kezelő válasza: ERROR:  column \"belepkod\" does "
                       "not exist"};
        });
        // Without a print table there is nothing to purge, and the run succeeds.
        bothEngines("no print table, nothing to purge", [&](QTestData& row) {
            row << QStringList{"DROP TABLE PRMELLMEGJ"} << 3 << success << QStringList{};
        });
    }

    void entryStepsFail() {
        QFETCH(QString, engine);
        QFETCH(QStringList, statements);
        QFETCH(int, previous);
        QFETCH(int, result);
        QFETCH(QStringList, messages);
        USE_ENGINE(engine);
        // Puts the actual register path into the expected SQLite message.
        messages.replaceInStrings(QStringLiteral("@lapok"), context().paths().lapokDb());
        context().entryCode = 0;
        // Trace: BELEP's last code is 3, so a successful run hands out 4.
        setRow(QStringLiteral("BELEP"), 0, 0, false, 3);
        for (const QString& sql : statements) exec(sql);
        setPreviousRun(previous);
        EntryCodes steps(context());
        QCOMPARE(int(steps.run()), result);
        QStringList shown = prompter().texts();
        // The server's words go on with where in the statement it failed.
        if (engine == kServer && result == int(EntryCodes::Result::PurgeFailed) &&
            shown.size() == 1 && shown[0].startsWith(messages.value(0)))
            shown[0] = messages.value(0);
        QCOMPARE(shown, messages);
        const bool success = result == int(EntryCodes::Result::Success);
        // A failed run leaves entryCode at 0 and keeps the stored code at previous.
        QCOMPARE(context().entryCode, success ? 4 : 0);
        QCOMPARE(column(kmt(), QStringLiteral("SELECT BELEPKOD FROM BELEP")),
                 QString::number(success ? 4 : previous));
    }

    // No engine column: the kmt register is held exclusively by another handle, so the run fails
    // early without a message and leaves the lapok BELEP row as the copied register has it.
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

// Runs without a GUI application; every question goes to the scripted prompter.
QTEST_GUILESS_MAIN(KeyAllocationTest)
#include "tst_key_allocation.moc"
