// The 13T201T export: whole files compared byte for byte with expected files,
// the failures with their messages, and the command-line companion against the
// program's own export.
#include "common/CliProcess.h"
#include "common/FileHelpers.h"
#include "common/FullDisk.h"
#include "common/TestProgramFolder.h"
#include "core/IniFile.h"
#include "export/XmlExport.h"
#include "export/XmlExportProgress.h"
#include "export/XmlValues.h"
#include "store/DataFilePassword.h"
#include "store/Database.h"
#include "store/Query.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace {

// One item row as addItems stores it in VA8_9Data: serial goes to BK9_01P2, the column the reader
// orders by; code to BK9_01S01; line1 and line2 to BK9_01S02 and BK9_01S03; main to BK9_01S04;
// withdrawn to BK9_01T; date to BK9_01S404; deleted to TOROLT; type to TETTIPKOD. Brace
// initialisation fills serial, code, line1, line2, date and main in that order, so such rows keep
// withdrawn, deleted and type at their defaults.
struct Item {
    int serial = 0;
    QVariant code;
    QVariant line1;
    // Unlike code and line1, which start as null QVariants, the second line defaults to an empty
    // but non-null string; the null case passes QVariant() explicitly to store a null second line.
    QVariant line2 = QString();
    QVariant date = QStringLiteral("2013.01.10");
    bool main = false;
    bool withdrawn = false;
    bool deleted = false;
    // Items of type 8 are expected to be left out of the export, as the values case and the "only
    // deleted and block 8 items" failure show; 9 is the type every exported row carries.
    int type = 9;
};

using TestFiles::contents;
using TestFiles::writeFile;

using CliRun = CliProcess::Run;

// Starts the command-line companion of the given program folder; the returned run carries
// exitCode, out and err, which the CLI tests check.
CliRun runCli(const QString& programFolder, const QStringList& arguments) {
    return CliProcess::run(programFolder, arguments);
}

// Progress sink handed to XmlExport: it keeps every label in call order and every items-walked
// count, but only the latest total, which stays -1 if exported is never called.
class LabelRecorder : public XmlExportProgress {
  public:
    void exported(const QString& label, int itemsWalked, int itemsTotal) override {
        labels << label;
        walked << itemsWalked;
        total = itemsTotal;
    }
    QStringList labels;
    QList<int> walked;
    int total = -1;
};

// The item rows of the base company's submissions: the main activity, then
// eleven further activities, stored out of their sequence order.
const QStringList kCodes = {"6202", "6203", "6209", "6311", "6312", "5829",
                            "7022", "7311", "7490", "8559", "4651"};
// Parallel to kCodes: further(i) takes entry i-1 of both lists, so both must keep the same length
// and order.
const QStringList kDescriptions = {"Információ-technológiai szaktanácsadás",
                                   "Számítógép-üzemeltetés",
                                   "Egyéb információ-technológiai szolgáltatás",
                                   "Adatfeldolgozás, web-hoszting szolgáltatás",
                                   "Világháló-portál szolgáltatás",
                                   "Egyéb szoftverkiadás",
                                   "Üzletviteli, egyéb vezetési tanácsadás",
                                   "Reklámügynöki tevékenység",
                                   "M.n.s. egyéb szakmai, tudományos, műszaki tevékenység",
                                   "M.n.s. egyéb oktatás",
                                   "Számítógép, periféria, szoftver nagykereskedelme"};

// The default serial 25 places the main activity between further(2) (serial 20) and further(3)
// (serial 30) once rows are ordered by sequence number.
Item mainActivity(int serial = 25) {
    Item item;
    item.serial = serial;
    item.code = QStringLiteral("6201");
    item.line1 = QStringLiteral("Számítógépes programozás");
    item.main = true;
    return item;
}

// Further activity i (1-based); sequence numbers 10, 20, … leave the main
// activity (25) between the second and the third.
Item further(int i) {
    Item item;
    item.serial = i * 10;
    item.code = kCodes.at(i - 1);
    item.line1 = kDescriptions.at(i - 1);
    // The day is the index padded to two digits, so further(3) is dated 2013.02.03.
    item.date = QStringLiteral("2013.02.%1").arg(i, 2, 10, QLatin1Char('0'));
    return item;
}

}  // namespace

// All test functions share one program folder, one data file and one output folder; initTestCase
// fills the register once, and later tests add submissions 30, 40 and 50 to the same file, so
// submission codes must not collide across functions.
class XmlExportTest : public QObject {
    Q_OBJECT

  private:
    TestProgramFolder folder_;
    QString dataFolder_;
    QString outFolder_;

    AppContext& context() { return folder_.context(); }
    ScriptedPrompter& prompter() { return folder_.prompter(); }
    QString lapok() const { return dataFolder_ + QStringLiteral("/LAPOK.MDB"); }
    // The default password from this program folder's settings; the delivered blank file opens
    // with it, and every connection the tests make to LAPOK.MDB uses it.
    QString password() { return context().settings().databasePassword; }

    // A copy of the delivered blank LAPOK.MDB, protected by the given password.
    void prepareDataFile(const QString& path, const QString& pw) {
        const QString delivered = folder_.file(QStringLiteral("NETWORK/KMTCEGDB/LAPOK.MDB"));
        // A failed QVERIFY2 here returns only from this helper, which is why its callers check
        // QTest::currentTestFailed before going on.
        QVERIFY2(QFile::copy(delivered, path), qPrintable(delivered));
        // Owner write permission is added because the copy may inherit a read-only mode from the
        // delivered file, and the tests must write rows into it.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        // The blank file already carries the default password, so only a different password needs
        // the file opened and changed.
        if (pw == password()) return;
        Database db(path, password());
        db.changePassword(pw);
    }

    static void addCompany(Database& db, int cegkod, const QVariant& cnev1, const QVariant& cnev2,
                           const QVariant& cnev3, const QVariant& adoszam,
                           const QVariant& cegjegyzekszam) {
        // CEGNEV is derived from the code, so company 12 is stored as "Cég 12"; the court name is
        // always empty and the company never deleted, while the three name parts, tax number and
        // registration number may be null to provoke failures.
        db.execute(QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV, CEGJEGYZEKSZAM, ADOSZAM, "
                                  "BIROSAGNEV, TOROLT, CNEV1, CNEV2, CNEV3) "
                                  "VALUES (?, ?, ?, ?, '', False, ?, ?, ?)"),
                   {cegkod, QStringLiteral("Cég %1").arg(cegkod), cegjegyzekszam, adoszam, cnev1,
                    cnev2, cnev3});
    }

    static void addSubmission(Database& db, int cegkod, int dokkod, const QVariant& date,
                              const QVariant& signatory, const QVariant& place) {
        // Each submission is named from its code and never deleted; date, signatory and place may
        // be null QVariants, as the null case needs.
        db.execute(
            QStringLiteral("INSERT INTO DOKUMENTUM (CEGKOD, DOKKOD, DOKNEV, DOKDATUM, "
                           "ALAIRO, HELYSEG, TOROLT) VALUES (?, ?, ?, ?, ?, ?, False)"),
            {cegkod, dokkod, QStringLiteral("Beadvány %1").arg(dokkod), date, signatory, place});
    }

    static void addItems(Database& db, int cegkod, int dokkod, const QList<Item>& items) {
        // The static counter keeps LAPTETKOD unique across every call in the process, including
        // rows added by later tests and those written into the second data file of
        // cliUsesThePasswordSetting.
        static int nextCode = 1;
        // One INSERT per item; the literals fix BK9_01P1 to 9, BK9_01S06 to '08', BK9_01S05 to
        // False, BK9_01S401 to empty and BK9_01S402 and BK9_01S403 to '____.__.__', while the
        // twelve placeholders take the item's fields in the order of the binding list.
        for (const Item& item : items)
            db.execute(
                QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, "
                               "BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, "
                               "BK9_01S04, BK9_01S05, BK9_01T, BK9_01S401, BK9_01S402, "
                               "BK9_01S403, BK9_01S404, TOROLT) "
                               "VALUES (?, ?, ?, ?, 9, ?, ?, '08', ?, ?, ?, False, ?, '', "
                               "'____.__.__', '____.__.__', ?, ?)"),
                {nextCode++, cegkod, dokkod, item.type, item.serial, item.code, item.line1,
                 item.line2, item.main, item.withdrawn, item.date, item.deleted});
    }

    // Stored in reverse so that only the sequence number can put them in order.
    static QList<Item> reversed(QList<Item> items) {
        // The list is taken by value, so the caller's list is untouched and the reversed copy is
        // returned.
        std::reverse(items.begin(), items.end());
        return items;
    }

    // For count 3 the list built is serials 25, 10, 20, 30 and is stored as 30, 20, 10, 25, so
    // storage order never matches the export order.
    static QList<Item> mainAndFurther(int count) {
        QList<Item> items{mainActivity()};
        for (int i = 1; i <= count; ++i) items << further(i);
        return reversed(items);
    }

    void fillRegister(Database& db) {
        const QString name = QStringLiteral("Példa & Társa Kft.");
        addCompany(db, 12, name, QString(), QString(), QStringLiteral("24861359-2-42"),
                   QStringLiteral("01-09-123456"));
        // Submissions 1 to 5 get 0, 2, 3, 10 and 11 further items, one per golden row;
        // progressLabels shows that ten means two items on B01 plus eight on the first
        // supplementary sheet, and eleven spills one onto a second sheet.
        const int counts[] = {0, 2, 3, 10, 11};
        for (int dokkod = 1; dokkod <= 5; ++dokkod) {
            addSubmission(db, 12, dokkod, QStringLiteral("2013.01.15"),
                          QStringLiteral("Kovács Éva"), QStringLiteral("Budapest"));
            addItems(db, 12, dokkod, mainAndFurther(counts[dokkod - 1]));
        }
        // No main activity at all: the third row still needs a supplementary sheet.
        addSubmission(db, 12, 6, QStringLiteral("2013.01.15"), QStringLiteral("Kovács Éva"),
                      QStringLiteral("Budapest"));
        // Serials 10, 20 and 30 with no row flagged as main.
        addItems(db, 12, 6, reversed({further(1), further(2), further(3)}));
        // A main activity without description: no main block, and it is no row either.
        addSubmission(db, 12, 10, QStringLiteral("2013.01.15"), QStringLiteral("Kovács Éva"),
                      QStringLiteral("Budapest"));
        Item silentMain = mainActivity();
        // Three spaces, so the main flag is set but the description is blank.
        silentMain.line1 = QStringLiteral("   ");
        addItems(db, 12, 10, {silentMain, further(1)});

        // Companies 13, 14, 99, 20 and 21 and their submissions are added after company 12's, each
        // with its own submission code.
        fillValuesCase(db);
        fillNullCase(db);
        // The company of submission 9 is not in the register.
        addSubmission(db, 99, 9, QStringLiteral("2013.05.06"), QStringLiteral("Kiss Péter"),
                      QStringLiteral("Győr"));
        // Company 99 is never added with addCompany, so this submission refers to a company absent
        // from CEGEK.
        addItems(db, 99, 9, {mainActivity()});
        fillFailureCases(db);
    }

    void fillValuesCase(Database& db) {
        // The first name part ends in spaces and all three parts are filled, so the golden file
        // covers trimming and joining of the name.
        addCompany(db, 13, QStringLiteral("Kovács & Fiai Építőipari Kft.   "),
                   QStringLiteral("Generálkivitelező és Szolgáltató"), QStringLiteral("Részleg"),
                   QStringLiteral("12345676-2-13"), QStringLiteral("13-09-000123"));
        addSubmission(db, 13, 7, QStringLiteral("2013.03.05"),
                      QStringLiteral("Dr. Nagy-Kovácsné Szentgyörgyi Erzsébet Anna."),
                      QStringLiteral("  Budapest XIII., Váci út 12/B. fszt. "));
        // Serial 1 is the main activity; serials 2 to 8 each test one rule: withdrawn marker,
        // blank description, cut of long text with characters to escape, withdrawn main, second
        // line only, deleted row and a row of type 8.
        Item main{1, "4120", "Lakó- és nem lakó épület építése", "", "2013.03.01", true};
        Item withdrawn{2, "4399", "Egyéb speciális szaktevékenység   ", "m.n.s.  ", "2013.03.02"};
        withdrawn.withdrawn = true;
        Item noDescription{3, "4321", "   ", "", "2013.03.03"};
        // The code has spaces on both sides, and both lines hold < and & plus trailing spaces, so
        // escaping and cutting meet in one row.
        Item longText{4, " 4690 ",
                      "Nagykereskedelem <vegyes> termékkörrel & szolgáltatással, különösen "
                      "építőanyagok, szerszámok, gépek és alkatrészek forgalmazása   ",
                      "kiskereskedelmi egységek ellátására, raktározással, szállítmányozással és "
                      "logisztikai tanácsadással együtt, hazai piacokon   ",
                      "2013.03.04"};
        Item withdrawnMain{5, "4110", "Épületépítési projekt szervezése", "", "2013.03.05", true};
        withdrawnMain.withdrawn = true;
        // Only the second line is set, and the date is the '____.__.__' form the fixed date
        // columns also use.
        Item secondLineOnly{6, "4321", "", "Villanyszerelés", "____.__.__"};
        Item deleted{7, "9999", "Törölt tétel", "", "2013.03.07"};
        deleted.deleted = true;
        Item otherBlock{8, "8888", "A 8. blokk tétele", "", "2013.03.08"};
        otherBlock.type = 8;
        // Stored in reverse so only the serial puts them in order; rows 7 (deleted) and 8 (type 8)
        // must be absent from values.xml.
        addItems(db, 13, 7,
                 reversed({main, withdrawn, noDescription, longText, withdrawnMain, secondLineOnly,
                           deleted, otherBlock}));
    }

    void fillNullCase(Database& db) {
        // The second and third name parts are null rather than empty.
        addCompany(db, 14, QStringLiteral("Null Teszt Bt."), QVariant(), QVariant(),
                   QStringLiteral("11111111-1-11"), QStringLiteral("01-06-111111"));
        // Null date, signatory and place; null_values.xml expects empty fields for them.
        addSubmission(db, 14, 8, QVariant(), QVariant(), QVariant());
        // Item 1 has a null second line, item 2 a null first line and only a second line.
        addItems(db, 14, 8,
                 {{1, "6201", "Programozás", QVariant(), "2013.04.01", true},
                  {2, "5829", QVariant(), "Szoftverkiadás", "2013.04.02"}});
    }

    // Submissions 20 to 25 each fail in one way; 22 to 25 belong to company 12, whose register
    // entry is complete, so their failures come from the item rows.
    void fillFailureCases(Database& db) {
        addCompany(db, 20, QStringLiteral("Adószám Nélkül Kft."), QString(), QString(), QVariant(),
                   QStringLiteral("01-09-200000"));
        addSubmission(db, 20, 20, QStringLiteral("2013.06.01"), QStringLiteral("A"),
                      QStringLiteral("B"));
        addItems(db, 20, 20, {mainActivity()});
        addCompany(db, 21, QStringLiteral("Cégjegyzékszám Nélkül Kft."), QString(), QString(),
                   QStringLiteral("24861359-2-42"), QVariant());
        addSubmission(db, 21, 21, QStringLiteral("2013.06.01"), QStringLiteral("A"),
                      QStringLiteral("B"));
        addItems(db, 21, 21, {mainActivity()});
        // Submission 24 gets a submission row but no items at all.
        for (int dokkod : {22, 23, 24, 25})
            addSubmission(db, 12, dokkod, QStringLiteral("2013.06.01"), QStringLiteral("A"),
                          QStringLiteral("B"));
        Item noCode = further(3);
        noCode.code = QVariant();
        // Order by serial is 6202 (10), 6203 (20), main 6201 (25) and then the null code at 30;
        // the main and both B01 items are written first, so "[B01-TEÁOR:6203]" is the last label
        // before the failure.
        addItems(db, 12, 22, {mainActivity(), further(1), further(2), noCode});
        Item noDate = mainActivity();
        noDate.date = QVariant();
        // Only the main activity's date is null; the further item is complete.
        addItems(db, 12, 23, {noDate, further(1)});
        Item deleted = further(1);
        deleted.deleted = true;
        Item otherBlock = further(2);
        otherBlock.type = 8;
        // Neither row can be exported, one being deleted and one of type 8, which must count as
        // having no data.
        addItems(db, 12, 25, {deleted, otherBlock});
    }

    // The output path is joined with '/' here; messages are compared after
    // QDir::toNativeSeparators.
    QString target(const QString& name) const { return outFolder_ + u'/' + name; }

    // Exports dokkod to a fresh file name and returns its bytes; empty when it failed.
    QByteArray exportBytes(int dokkod, const QString& name) {
        // XmlExport's result is tested as a truth value; on failure an empty array is returned, so
        // callers test isEmpty, which a successful export never gives because every file starts
        // with the BOM.
        if (!XmlExport(context(), outFolder_, name, dokkod)) return {};
        return contents(target(name));
    }

    static QString failure(const QString& path, const QString& lastExported) {
        // The expected failure text: the path in native separators and, only when a label was
        // exported, a blank line and that label; an empty lastExported gives the first line alone.
        QString text = QStringLiteral("A(z) %1 export fájl létrehozása nem sikerült!")
                           .arg(QDir::toNativeSeparators(path));
        if (!lastExported.isEmpty())
            text += QStringLiteral("\n\nAz utoljára exportált érték:\n") + lastExported;
        return text;
    }

    // What ÁNYK needs of every file: BOM, declaration first, one line, well-formed.
    static void checkWellFormed(const QString& path) {
        const QByteArray bytes = contents(path);
        // The three bytes are the UTF-8 byte order mark, which must come directly before the XML
        // declaration.
        QVERIFY2(bytes.startsWith("\xEF\xBB\xBF<?xml"), qPrintable(path));
        // With no CR and no LF anywhere, the whole document is a single line.
        QVERIFY(!bytes.contains('\r'));
        QVERIFY(!bytes.contains('\n'));
        QProcess xmllint;
        // xmllint with --noout prints nothing on success and reports errors on stderr, which
        // becomes the failure text; if the tool is absent or hangs, the 60-second wait fails with
        // the install hint.
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        QVERIFY2(xmllint.waitForFinished(60000), "xmllint did not run (libxml2-utils)");
        QVERIFY2(xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0,
                 qPrintable(QString::fromUtf8(xmllint.readAllStandardError())));
        // A second, independent well-formedness check with Qt's streaming reader, read to the end
        // so every token is parsed.
        QXmlStreamReader reader(bytes);
        while (!reader.atEnd()) reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    }

    void checkFailureMessage(const QString& text) {
        // Exactly one message, since init clears the prompter before each test function run, each
        // data row included.
        QCOMPARE(prompter().shown.size(), 1);
        const Message& shown = prompter().last();
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.title, QStringLiteral("Figyelem"));
        QCOMPARE(shown.icon, Msg::Icon::Critical);
        QCOMPARE(shown.buttons, Msg::Buttons::Ok);
    }

  private slots:
    // Sets up the data and output folders, creates the protected data file and fills it inside one
    // transaction before pointing the program's data folder at it.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        dataFolder_ = folder_.scratch(QStringLiteral("adat"));
        outFolder_ = folder_.scratch(QStringLiteral("export"));
        QVERIFY(QDir().mkpath(dataFolder_));
        QVERIFY(QDir().mkpath(outFolder_));
        prepareDataFile(lapok(), password());
        // The helper's QVERIFY2 cannot stop initTestCase itself, so a failed copy is checked for
        // here before the file is opened.
        if (QTest::currentTestFailed()) return;
        Database db(lapok(), password());
        Transaction transaction(db);
        fillRegister(db);
        transaction.commit();
        // Set last, so every later export reads the filled file.
        context().paths().setDataFolder(dataFolder_);
    }

    // Clearing here lets each test count only the messages its own export showed.
    void init() { prompter().clear(); }

    // Each row names a submission and the golden file it must reproduce; the golden name also
    // serves as the output file name, so no two rows share a file.
    void golden_data() {
        QTest::addColumn<int>("dokkod");
        QTest::addColumn<QString>("golden");
        QTest::newRow("only the main activity") << 1 << "main_only.xml";
        QTest::newRow("two further items stay on B01") << 2 << "two_items.xml";
        QTest::newRow("three further items") << 3 << "three_items.xml";
        QTest::newRow("ten further items fill sheet 1") << 4 << "ten_items.xml";
        QTest::newRow("eleven further items, two sheets") << 5 << "eleven_items.xml";
        QTest::newRow("no main activity") << 6 << "no_main_activity.xml";
        QTest::newRow("main activity without description") << 10 << "main_without_description.xml";
        QTest::newRow("cuts, markers, skipped rows, escaping") << 7 << "values.xml";
        QTest::newRow("null values give empty fields") << 8 << "null_values.xml";
        QTest::newRow("company missing from the register") << 9 << "missing_company.xml";
    }

    void golden() {
        QFETCH(int, dokkod);
        QFETCH(QString, golden);
        // QFINDTESTDATA returns an empty string when the golden file cannot be found, which this
        // check turns into a named failure.
        const QString expectedPath = QFINDTESTDATA(QStringLiteral("golden/") + golden);
        QVERIFY2(!expectedPath.isEmpty(), qPrintable(golden));
        const QByteArray produced = exportBytes(dokkod, golden);
        // On an empty result the shown messages, joined by '|', become the failure text.
        QVERIFY2(!produced.isEmpty(), qPrintable(prompter().texts().join(u'|')));
        QVERIFY(prompter().shown.isEmpty());
        checkWellFormed(target(golden));
        // The text comparison is checked first and the byte comparison after it; only the byte
        // comparison makes the match exact.
        QCOMPARE(QString::fromUtf8(produced), QString::fromUtf8(contents(expectedPath)));
        QCOMPARE(produced, contents(expectedPath));
    }

    void progressLabels() {
        // Seeded with a value no export produces, to show that the export overwrites it.
        context().lastExported = QStringLiteral("egy korábbi export");
        LabelRecorder recorder;
        QVERIFY(XmlExport(context(), outFolder_, QStringLiteral("cimkek.xml"), 5, &recorder));
        // Submission 5 gives the header, tax number, registration number, signatory, main activity
        // and two B01 items, then sheet 1 with eight items and sheet 2 with one; label values drop
        // the dashes, so 24861359-2-42 appears as 24861359242 and 01-09-123456 as 0109123456.
        QStringList expected{QStringLiteral("[XML fejléc: <nyomtatvany>]"),
                             QStringLiteral("[Adatlap-adószám:24861359242]"),
                             QStringLiteral("[13T201T-cégjegyzékszám:0109123456]"),
                             QStringLiteral("[13T201T-aláíró:Kovács Éva]"),
                             QStringLiteral("[B01-Főtevékenység:6201]"),
                             QStringLiteral("[B01-TEÁOR:6202]"),
                             QStringLiteral("[B01-TEÁOR:6203]"),
                             QStringLiteral("[Pótlap fejléc:1]")};
        // Further items 3 to 10 are the eight on sheet 1, from 6209 to 8559.
        for (int i = 3; i <= 10; ++i)
            expected << QStringLiteral("[Pótlap-TEÁOR:%1]").arg(kCodes.at(i - 1));
        expected << QStringLiteral("[Pótlap lábléc:1]") << QStringLiteral("[Pótlap fejléc:2]")
                 << QStringLiteral("[Pótlap-TEÁOR:4651]") << QStringLiteral("[Pótlap lábléc:2]");
        QCOMPARE(recorder.labels, expected);
        // After a full export the context holds the last label, the footer of sheet 2.
        QCOMPARE(context().lastExported, expected.last());
        // Twelve items: the main activity plus eleven further ones.
        QCOMPARE(recorder.total, 12);
        // The walked counts never go down and end at the total, so the last call reports every
        // item walked.
        QVERIFY(std::is_sorted(recorder.walked.begin(), recorder.walked.end()));
        QCOMPARE(recorder.walked.last(), 12);
    }

    // Each row gives the submission, the last label the message and context must name, and whether
    // the plain no-data message is expected instead.
    void failures_data() {
        QTest::addColumn<int>("dokkod");
        QTest::addColumn<QString>("lastExported");
        QTest::addColumn<bool>("noData");
        // Both register failures name only the header label, so the export fails on the first
        // value after the header.
        QTest::newRow("null tax number") << 20 << "[XML fejléc: <nyomtatvany>]" << false;
        QTest::newRow("null registration number") << 21 << "[XML fejléc: <nyomtatvany>]" << false;
        QTest::newRow("null item code") << 22 << "[B01-TEÁOR:6203]" << false;
        // The last label is the registration number, so this failure comes at the step after it,
        // before any signatory label is recorded.
        QTest::newRow("null main activity date")
            << 23 << "[13T201T-cégjegyzékszám:0109123456]" << false;
        // For these three rows no label is recorded at all; 555 is a code no fill function adds.
        QTest::newRow("no item") << 24 << "" << true;
        QTest::newRow("only deleted and block 8 items") << 25 << "" << true;
        QTest::newRow("unknown submission") << 555 << "" << true;
    }

    // A failure leaves an older file of the same name as it was, and nothing beside it.
    void failures() {
        QFETCH(int, dokkod);
        QFETCH(QString, lastExported);
        QFETCH(bool, noData);
        const QString name = QStringLiteral("hiba%1.xml").arg(dokkod);
        // An older file under the same name, which the failed export must leave as it was.
        QVERIFY(writeFile(target(name), "régi tartalom"));
        QVERIFY(!XmlExport(context(), outFolder_, name, dokkod));
        checkFailureMessage(noData ? QStringLiteral("Nincs exportálható adat!")
                                   : failure(target(name), lastExported));
        // Even the empty expectation is compared, so the export must reset lastExported rather
        // than keep what an earlier test left there.
        QCOMPARE(context().lastExported, lastExported);
        QCOMPARE(contents(target(name)), QByteArray("régi tartalom"));
        // No other file starting with the target name is left in the folder, only the older file
        // itself.
        QCOMPARE(QDir(outFolder_).entryList({name + QStringLiteral("*")}, QDir::Files),
                 QStringList{name});
    }

    void existingFileIsReplaced() {
        const QString name = QStringLiteral("NAV_cg13.01.15.xml");
        // 10000 bytes is longer than the export, so any leftover of the old file after the new
        // bytes would break the comparison.
        QVERIFY(writeFile(target(name), QByteArray(10000, 'x')));
        const QByteArray produced = exportBytes(3, name);
        QCOMPARE(produced, contents(QFINDTESTDATA("golden/three_items.xml")));
        QVERIFY(prompter().shown.isEmpty());
    }

    void folderWithTrailingSeparator() {
        // A trailing separator on the folder must give the same file as the plain folder, byte for
        // byte.
        QVERIFY(XmlExport(context(), outFolder_ + u'/', QStringLiteral("perjel.xml"), 1));
        QCOMPARE(contents(target(QStringLiteral("perjel.xml"))),
                 contents(QFINDTESTDATA("golden/main_only.xml")));
    }

    // The document is complete when the save fails: the message names the last part.
    void saveFailsWhenFolderIsMissing() {
        // This folder is never created, so only the save can fail.
        const QString folder = outFolder_ + QStringLiteral("/nincs-ilyen");
        QVERIFY(!XmlExport(context(), folder, QStringLiteral("a.xml"), 3));
        // Submission 3 has three further items, two on B01 and one on sheet 1, so the footer of
        // sheet 1 is the last label before the save is attempted.
        checkFailureMessage(
            failure(folder + QStringLiteral("/a.xml"), QStringLiteral("[Pótlap lábléc:1]")));
        // The export must not create the missing folder.
        QVERIFY(!QDir(folder).exists());
    }

    // Pasted text may hold what XML 1.0 forbids; the file must still be one
    // that ÁNYK reads, and no cut may split what the reader sees as one letter.
    void textThatXmlCannotHold() {
        {
            Database db(lapok(), password());
            // Two regional-indicator code points, four UTF-16 units together.
            const QString flag = QStringLiteral("\U0001F1ED\U0001F1FA");
            // The name is 49 letters followed by the flag and an x; the expected name holds the 49
            // letters alone, so the flag is not split and nothing after it is kept.
            addCompany(db, 30, QString(49, u'A') + flag + QStringLiteral("x"), QString(), QString(),
                       QStringLiteral("24861359-2-42"), QStringLiteral("01-09-123456"));
            // Vertical tab, form feed and U+FFFE inside the signatory.
            const QString signatory =
                QStringLiteral("Kiss\vPéter") + QChar(u'\f') + QChar(0xFFFE) + QStringLiteral(" X");
            addSubmission(db, 30, 30, QStringLiteral("2013.01.15"), signatory,
                          QStringLiteral("Buda\tpest\r\nXIII."));
            // 219 letters, then an e with a combining acute accent and three more letters; the
            // expected text is the 219 letters alone, so the accented e is not kept without its
            // mark.
            Item main{1,  "6201",       QString(219, u'b') + QStringLiteral("e\u0301zzz"),
                      "", "2013.03.01", true};
            // A vertical tab inside the code, and CR LF and a bell in the description.
            Item further{2, "62\u000B02", QStringLiteral("Első\r\nsor\u0007"), "", "2013.03.02"};
            addItems(db, 30, 30, {main, further});
        }
        const QByteArray produced = exportBytes(30, QStringLiteral("tisztitott.xml"));
        QVERIFY(!produced.isEmpty());
        checkWellFormed(target(QStringLiteral("tisztitott.xml")));
        const QString text = QString::fromUtf8(produced);
        QVERIFY2(
            text.contains(QStringLiteral("<nev>") + QString(49, u'A') + QStringLiteral("</nev>")),
            qPrintable(text.left(600)));
        // Vertical tab, form feed and U+FFFE are dropped without a space taking their place, while
        // the ordinary space before X stays.
        QVERIFY(text.contains(QStringLiteral(">KissPéter X<")));
        // The tab and the CR LF pair each become one space.
        QVERIFY(text.contains(QStringLiteral(">Buda pest XIII.<")));
        QVERIFY(text.contains(QStringLiteral(">") + QString(219, u'b') + QStringLiteral("<")));
        QVERIFY(text.contains(QStringLiteral(">Első sor<")));
        QVERIFY(text.contains(QStringLiteral(">6202<")));
        // Every UTF-16 unit must be at least 0x20, so no tab, CR or LF survives either, and U+FFFE
        // and U+FFFF must be absent.
        for (const QChar c : text)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF,
                     qPrintable(QString::number(c.unicode(), 16)));
    }

    // What cannot even be stored in a data file is cleaned all the same.
    void xmlTextTable_data() {
        // Rows for XmlValues::xmlText alone, with text a data file could not hold.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Árvíztűrő"
                               << "Árvíztűrő";
        // NUL and bell are removed without leaving a space.
        QTest::newRow("NUL and bell")
            << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b\u0007c") << "abc";
        // A lone high and a lone low surrogate are both removed.
        QTest::newRow("lone surrogates")
            << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00) << "xy";
        // A valid surrogate pair is kept as it is.
        QTest::newRow("pair kept") << "\U0001F600"
                                   << "\U0001F600";
        QTest::newRow("U+FFFF") << QStringLiteral("a") + QChar(0xFFFF) << "a";
        // The run CR LF tab collapses into a single space, and the lone LF becomes another.
        QTest::newRow("line breaks and tabs") << "a\r\n\tb\nc"
                                              << "a b c";
    }

    void xmlTextTable() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(XmlValues::xmlText(text), expected);
    }

    // Whether an item has a description is told from its stored bytes where
    // they settle it; it must agree with the description itself on every kind
    // of text, the ones that only building it can decide among them.
    void descriptionPresenceAgreesWithTheDescription() {
        // One base letter followed by 300 combining marks.
        const QString combining = QStringLiteral("a") + QString(300, QChar(0x0301));
        // Each pair is the first and second description line of one item; the position in this
        // list is the position in the expected list below.
        const QList<std::pair<QVariant, QVariant>> lines{
            {QString(), QString()},
            {QVariant(), QVariant()},
            {QStringLiteral("   "), QStringLiteral("  ")},
            {QStringLiteral("\t\r\n"), QStringLiteral("\u0007")},
            {QString(QChar(0xFFFE)), QString(QChar(0xFFFF))},
            {QStringLiteral("é"), QString()},
            {QString(), QStringLiteral("  Ő ")},
            {QStringLiteral("  x  "), QString()},
            {QStringLiteral("Programozás"), QVariant()},
            {QString(250, u'b'), QString()},
            {combining, QString()},
            {QString(230, u'é'), QStringLiteral("x")},
        };
        {
            Database db(lapok(), password());
            QList<Item> items;
            for (int i = 0; i < lines.size(); ++i)
                items << Item{i + 1, "6201", lines[i].first, lines[i].second, "2013.01.10"};
            // Items for company 12 under submission 50, which has no submission row; the reader
            // works on the item rows alone.
            addItems(db, 12, 50, items);
        }
        // A fresh connection, opened after the writing block has ended the first Database object.
        Database db(lapok(), password());
        // The six columns the reader is built on: code, both description lines, main flag,
        // withdrawn flag and date.
        Query rows(db,
                   QStringLiteral("SELECT BK9_01S01, BK9_01S02, BK9_01S03, BK9_01S04, BK9_01T, "
                                  "BK9_01S404 FROM VA8_9Data WHERE DOKKOD=50 ORDER BY BK9_01P2"));
        // The reader is bound to rows and reads whichever row rows.next() has made current.
        const XmlItemReader reader(rows);
        int row = 0;
        QList<bool> present;
        while (rows.next()) {
            // On every row the quick presence test must equal whether the built description is
            // non-empty; the row index is the failure text.
            QVERIFY2(reader.hasDescription() == !reader.description().isEmpty(),
                     qPrintable(QString::number(row)));
            present << reader.hasDescription();
            ++row;
        }
        QCOMPARE(row, lines.size());
        // Blanks, controls and noncharacters give false; é, Ő, x, a plain word and 250 letters
        // give true; the letter with 300 combining marks gives false, so its built description
        // comes out empty; 230 é plus x gives true.
        const QList<bool> expected{false, false, false, false, false, true,
                                   true,  true,  true,  true,  false, true};
        QCOMPARE(present, expected);
    }

    // A full disk is a failure, reported as one, and the older export stays.
    void fullDiskKeepsTheOldExport() {
        // A scratch folder that FullDisk can fill.
        const FullDisk disk(folder_.scratch(QStringLiteral("tele")));
        const QString name = QStringLiteral("NAV_cg13.01.15.xml");
        // The older export that must survive.
        QVERIFY(disk.place(name, "régi export"));
        // whileFull runs the export while the disk is full and returns its result.
        const bool exported =
            disk.whileFull([&] { return XmlExport(context(), disk.path(), name, 3); });
        QVERIFY(!exported);
        // The same last label as with the missing folder: submission 3 is built completely and
        // only the save fails.
        checkFailureMessage(
            failure(XmlExportPath(disk.path(), name), QStringLiteral("[Pótlap lábléc:1]")));
        QCOMPARE(contents(XmlExportPath(disk.path(), name)), QByteArray("régi export"));

        QProcess cli;
        // The companion process is prepared by the same FullDisk before it starts, so it also
        // meets the full disk.
        disk.prepare(cli);
        cli.start(CliProcess::program(folder_.path()),
                  {QStringLiteral("export-xml"), QStringLiteral("--data-folder"), dataFolder_,
                   QStringLiteral("--submission=3"), QStringLiteral("--out"),
                   XmlExportPath(disk.path(), name)});
        QVERIFY(cli.waitForFinished(60000));
        // Exit code 1, as for other export failures of the companion, and the old export still
        // unchanged.
        QCOMPARE(cli.exitCode(), 1);
        QCOMPARE(contents(XmlExportPath(disk.path(), name)), QByteArray("régi export"));
    }

    // A submission far larger than one piece of the streamed file: written
    // whole and well-formed, and on a full disk the failure comes mid-stream,
    // leaving the older export and no partial file.
    void largeSubmissionStreams() {
        // Far more items than the other submissions, so the file grows well past one piece of the
        // stream.
        constexpr int kMany = 3000;
        {
            Database db(lapok(), password());
            // One transaction for the 3001 inserts.
            Transaction transaction(db);
            addSubmission(db, 12, 40, QStringLiteral("2013.01.15"), QStringLiteral("Kovács Éva"),
                          QStringLiteral("Budapest"));
            QList<Item> items{mainActivity()};
            for (int i = 1; i <= kMany; ++i) {
                // 1 + i % 11 cycles through the eleven further codes; serials 101 to 3100 all
                // follow the main activity's 25, and each second line carries the item's number.
                Item item = further(1 + i % 11);
                item.serial = 100 + i;
                item.line2 = QStringLiteral("sorszám %1").arg(i);
                items << item;
            }
            addItems(db, 12, 40, reversed(items));
            transaction.commit();
        }
        const QString name = QStringLiteral("nagy.xml");
        QVERIFY(XmlExport(context(), outFolder_, name, 40));
        const QString path = XmlExportPath(outFolder_, name);
        checkWellFormed(path);
        const QByteArray written = contents(path);
        // More than 262144 bytes.
        QVERIFY(written.size() > 4 * 64 * 1024);
        // The second line of the last item, so the file holds the end of the item list.
        QVERIFY(written.contains(QStringLiteral("sorszám %1</mezo>").arg(kMany).toUtf8()));
        // Ending on the two closing tags shows the document was not cut short.
        QVERIFY(written.endsWith("</nyomtatvany></nyomtatvanyok>"));

        const FullDisk disk(folder_.scratch(QStringLiteral("tele-nagy")));
        QVERIFY(disk.place(name, "régi export"));
        // Cleared so the count below covers only the export on the full disk.
        prompter().clear();
        QVERIFY(!disk.whileFull([&] { return XmlExport(context(), disk.path(), name, 40); }));
        QCOMPARE(prompter().shown.size(), 1);
        // Only the prefix is fixed: the last label is some supplementary-sheet item, so the
        // failure struck while items were still being written, not after the document was
        // complete.
        QVERIFY2(prompter().last().text.startsWith(
                     failure(XmlExportPath(disk.path(), name), QStringLiteral("[Pótlap-TEÁOR:"))),
                 qPrintable(prompter().last().text));
        QCOMPARE(contents(XmlExportPath(disk.path(), name)), QByteArray("régi export"));
        // No partial or sidecar file beside the old export.
        const QStringList left = QDir(disk.path()).entryList({name + u'*'}, QDir::Files);
        QCOMPARE(left, QStringList{name});
    }

    // Targets an export must never replace: a folder, a device, a data file.
    void refusedTargets_data() {
        // Each row names the kind of target and its message, with %1 for the native path.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << "folder"
                                << "A(z) %1 egy könyvtár, nem lehet az export fájl!";
        QTest::newRow("device") << "device"
                                << "A(z) %1 nem közönséges fájl, az export nem írhatja felül!";
        QTest::newRow("register") << "register"
                                  << "A(z) %1 adatbázis fájl, az export nem írhatja felül!";
    }

    void refusedTargets() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString folder = outFolder_;
        QString name = QStringLiteral("mappa.xml");
        QByteArray before;
        if (kind == QLatin1String("folder")) {
            // A directory at the export path with a subfolder inside, so it is not empty.
            QVERIFY(QDir().mkpath(target(name) + QStringLiteral("/benne")));
        } else if (kind == QLatin1String("device")) {
            // The device row relies on /dev/null, so it needs a Unix-like system.
            folder = QStringLiteral("/dev");
            name = QStringLiteral("null");
        } else {
            folder = dataFolder_;
            name = QStringLiteral("LAPOK.MDB");
            // The register's bytes, to prove the refusal left it untouched.
            before = contents(lapok());
        }
        const QString path = XmlExportPath(folder, name);
        QVERIFY(!XmlExport(context(), folder, name, 1));
        checkFailureMessage(message.arg(QDir::toNativeSeparators(path)));
        // The folder still exists as a folder, and /dev/null is still not a regular file.
        if (kind == QLatin1String("folder")) QVERIFY(QFileInfo(path).isDir());
        if (kind == QLatin1String("device")) QVERIFY(!QFileInfo(path).isFile());
        if (kind == QLatin1String("register")) {
            QCOMPARE(contents(lapok()), before);
            // After the refusal the register still opens and exports submission 1.
            QVERIFY(XmlExport(context(), outFolder_, QStringLiteral("utana.xml"), 1));
        }
    }

    // The message names the engine's reason on a line of its own.
    // Where the reason is one a clerk can act on, a line before it says what
    // to do.
    void dataFileUnavailable_data() {
        // Each row gives how the data file is made unavailable, text from the engine's reason and
        // the advice line, empty when none is expected.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("advice");
        QTest::newRow("data folder without LAPOK.MDB") << "missing"
                                                       << "Az adatbázis nem található" << QString();
        QTest::newRow("data file held exclusively by another copy")
            << "held"
            << "kizárólagosan használja"
            << "Egy másik munkaállomás éppen használja az adatfájlt.";
        QTest::newRow("not a data file") << "garbage"
                                         << "file is not a database"
                                         << "Az adatfájl sérült.";
    }

    void dataFileUnavailable() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(QString, advice);
        const QString name = QStringLiteral("nincs-adat.xml");
        // Holds the exclusive connection only in the held row; it lives to the end of the
        // function, so the export runs while the file is held.
        std::optional<Database> holder;
        if (kind == QLatin1String("missing")) {
            // A scratch folder holding no LAPOK.MDB.
            context().paths().setDataFolder(folder_.scratch(QStringLiteral("ures")));
        } else if (kind == QLatin1String("held")) {
            holder.emplace(lapok(), password(), Database::OpenMode::Exclusive);
        } else {
            const QString garbage = folder_.scratch(QStringLiteral("szemet"));
            QVERIFY(QDir().mkpath(garbage));
            // 8192 bytes of one letter in place of a data file.
            QVERIFY(writeFile(garbage + QStringLiteral("/LAPOK.MDB"), QByteArray(8192, 'z')));
            context().paths().setDataFolder(garbage);
        }
        const bool written = XmlExport(context(), outFolder_, name, 1);
        // The data folder is restored before any check, so a failing check cannot leave later
        // tests on the wrong folder.
        context().paths().setDataFolder(dataFolder_);
        QVERIFY(!written);
        QCOMPARE(prompter().shown.size(), 1);
        // The message is checked line by line: the failure line without a label, an optional
        // advice line, then the engine's answer.
        const QStringList lines = prompter().last().text.split(u'\n');
        QCOMPARE(lines.first(), failure(target(name), QString()));
        // Two lines without advice and three with it.
        QCOMPARE(lines.size(), advice.isEmpty() ? 2 : 3);
        if (!advice.isEmpty()) QVERIFY2(lines.at(1).startsWith(advice), qPrintable(lines.at(1)));
        QVERIFY2(lines.last().startsWith(QStringLiteral("Az adatbázis-kezelő válasza: ")) &&
                     lines.last().contains(reason),
                 qPrintable(lines.last()));
        // No output file is created when the data file cannot be read.
        QVERIFY(!QFile::exists(target(name)));
    }

    // Rows covering two supplementary sheets, cutting and escaping, and null values.
    void cliWritesTheSameFile_data() {
        QTest::addColumn<int>("dokkod");
        QTest::newRow("two supplementary sheets") << 5;
        QTest::newRow("cuts and escaping") << 7;
        QTest::newRow("null values") << 8;
    }

    void cliWritesTheSameFile() {
        QFETCH(int, dokkod);
        const QString ours = QStringLiteral("program%1.xml").arg(dokkod);
        const QString theirs = target(QStringLiteral("cli%1.xml").arg(dokkod));
        // The program's own export is the reference the companion's file must equal.
        const QByteArray expected = exportBytes(dokkod, ours);
        QVERIFY(!expected.isEmpty());
        // An earlier export, as a reader may have saved it again, is replaced.
        QVERIFY(writeFile(theirs, "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<nyomtatvanyok/>"));
        // The companion is run with the separate "--submission" and "--out" arguments rather than
        // the "=" forms.
        const CliRun run =
            runCli(folder_.path(), {QStringLiteral("export-xml"), QStringLiteral("--data-folder"),
                                    dataFolder_, QStringLiteral("--submission"),
                                    QString::number(dokkod), QStringLiteral("--out"), theirs});
        // Exit code 0, nothing on stderr, and the same bytes as the program's export.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.err.isEmpty());
        QCOMPARE(contents(theirs), expected);
        checkWellFormed(theirs);
        // The lock file went with the connection.
        QVERIFY(!QFile::exists(dataFolder_ + QStringLiteral("/LAPOK.ldb")));
    }

    // @out and @data stand in the arguments and are replaced with the real paths in cliFailures;
    // exit code 1 marks a failed export and 2 a mistake in the arguments.
    void cliFailures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString out = QStringLiteral("@out");
        const QString data = QStringLiteral("@data");
        QTest::newRow("no item") << QStringList{"export-xml", "--data-folder", data, "--submission",
                                                "24",         "--out",         out}
                                 << 1 << "Figyelem: Nincs exportálható adat!";
        QTest::newRow("null tax number")
            << QStringList{"export-xml", "--data-folder", data, "--submission=20", "--out", out}
            << 1
            << "export fájl létrehozása nem sikerült!\n\nAz utoljára exportált érték:\n"
               "[XML fejléc: <nyomtatvany>]";
        QTest::newRow("code not a number")
            << QStringList{"export-xml", "--data-folder", data, "--submission", "abc", "--out", out}
            << 2 << "A beadvány kódja (--submission) 1 és 32767 közötti egész szám lehet";
        QTest::newRow("code zero")
            << QStringList{"export-xml", "--data-folder", data, "--submission", "0", "--out", out}
            << 2 << "közötti egész szám lehet, a megadott érték: \"0\"";
        QTest::newRow("code negative")
            << QStringList{"export-xml", "--data-folder", data, "--submission", "-3", "--out", out}
            << 2 << "a megadott érték: \"-3\"";
        QTest::newRow("code above 16 bits")
            << QStringList{"export-xml", "--data-folder", data, "--submission",
                           "40000",      "--out",         out}
            << 2 << "a megadott érték: \"40000\"";
        QTest::newRow("data folder missing") << QStringList{"export-xml",
                                                            "--data-folder",
                                                            "@data/nincs",
                                                            "--submission",
                                                            "1",
                                                            "--out",
                                                            out}
                                             << 2 << "Az adatkönyvtár nem létezik:";
        QTest::newRow("out missing")
            << QStringList{"export-xml", "--data-folder", data, "--submission", "1"} << 2
            << "Az export-xml parancshoz hiányzik: --out.";
        QTest::newRow("unknown option")
            << QStringList{"export-xml", "--data", data} << 2 << "Ismeretlen kapcsoló: --data";
        QTest::newRow("unknown command")
            << QStringList{"export-pdf"} << 2 << "Ismeretlen parancs: export-pdf";
        QTest::newRow("no command") << QStringList{} << 2 << "Nincs megadva parancs.";
    }

    void cliFailures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString out = target(QStringLiteral("cli-hiba.xml"));
        const QByteArray earlier("<?xml version=\"1.0\"?><nyomtatvanyok>régi</nyomtatvanyok>");
        // An earlier export at --out that no failing run may change.
        QVERIFY(writeFile(out, earlier));
        // Replaces the placeholders in every argument of this row.
        for (QString& argument : arguments) {
            argument.replace(QStringLiteral("@out"), out);
            argument.replace(QStringLiteral("@data"), dataFolder_);
        }
        const CliRun run = runCli(folder_.path(), arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Failures write nothing to stdout.
        QVERIFY(run.out.isEmpty());
        // Neither an argument mistake nor a failed export touches the old file.
        QCOMPARE(contents(out), earlier);
    }

    // --out aimed at the register, at another data file or at a device is refused
    // and leaves it exactly as it was.
    void cliRefusesDangerousTargets_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        // Each row gives an --out value and the refusal text; @data and @link are resolved in the
        // test.
        QTest::newRow("register") << "@data/LAPOK.MDB"
                                  << "adatbázis fájl, az export nem írhatja felül!";
        QTest::newRow("item data file") << "@data/BLOKKOD.MDB"
                                        << "adatbázis fájl, az export nem írhatja felül!";
        QTest::newRow("device") << "/dev/null"
                                << "nem közönséges fájl, az export nem írhatja felül!";
        // A link is never written through, whatever it points at.
        QTest::newRow("link to the register") << "@link"
                                              << "egy hivatkozás (link) egy másik fájlra";
    }

    void cliRefusesDangerousTargets() {
        QFETCH(QString, out);
        QFETCH(QString, message);
        out.replace(QStringLiteral("@data"), dataFolder_);
        if (out == QLatin1String("@link")) {
            out = target(QStringLiteral("hivatkozas.xml"));
            // QFile::link creates a symbolic link to the register inside the export folder.
            QVERIFY(QFile::link(lapok(), out));
        }
        const QString blokkod = dataFolder_ + QStringLiteral("/BLOKKOD.MDB");
        // BLOKKOD.MDB is made from the blank data file if it is not there yet, so the item data
        // file row refuses a real data file.
        if (!QFile::exists(blokkod)) prepareDataFile(blokkod, password());
        // isFile follows the link, so for the link row this holds the register's bytes; for the
        // device it stays empty.
        const QByteArray before = QFileInfo(out).isFile() ? contents(out) : QByteArray();
        const CliRun run =
            runCli(folder_.path(),
                   {QStringLiteral("export-xml"), QStringLiteral("--data-folder"), dataFolder_,
                    QStringLiteral("--submission=1"), QStringLiteral("--out"), out});
        // A refused target ends the companion with exit code 1.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        if (QFileInfo(out).isFile()) QCOMPARE(contents(out), before);
        // /dev/null must still not be a regular file after the run.
        QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());
    }

    // A file at --out that is not an earlier export (the settings, a letter) is
    // kept unless --force says otherwise.
    void cliKeepsAFileThatIsNoExport_data() {
        // The contents first written at --out, whether --force is given, and the exit code
        // expected.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("exitCode");
        const QByteArray settings("[Database]\r\nDatabasePath=/adat\r\n");
        QTest::newRow("settings") << settings << false << 1;
        QTest::newRow("settings, --force") << settings << true << 0;
        // An XML file whose root is not nyomtatvanyok counts as no export, unlike the BOM-led
        // nyomtatvanyok file that cliWritesTheSameFile lets be replaced.
        QTest::newRow("another XML") << QByteArray("<?xml version=\"1.0\"?><level/>") << false << 1;
        QTest::newRow("empty file") << QByteArray() << false << 1;
    }
    void cliKeepsAFileThatIsNoExport() {
        QFETCH(QByteArray, before);
        QFETCH(bool, force);
        QFETCH(int, exitCode);
        // A file named like the settings, but inside the export folder.
        const QString out = target(QStringLiteral("CEGNET.INI"));
        QVERIFY(writeFile(out, before));
        QStringList arguments{
            QStringLiteral("export-xml"),     QStringLiteral("--data-folder"), dataFolder_,
            QStringLiteral("--submission=5"), QStringLiteral("--out"),         out};
        if (force) arguments << QStringLiteral("--force");
        const CliRun run = runCli(folder_.path(), arguments);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        if (force) {
            // With --force the file is replaced by an export, recognised by the BOM and
            // declaration.
            QVERIFY(contents(out).startsWith("\xEF\xBB\xBF<?xml"));
            return;
        }
        // Without --force the refusal text asks for --force, and the file keeps its exact bytes.
        QVERIFY2(run.err.contains(QStringLiteral("és nem korábbi 13T201T XML export; a program "
                                                 "nem írja felül. Ha mégis ezt akarja, adja meg "
                                                 "a --force kapcsolót.")),
                 qPrintable(run.err));
        QCOMPARE(contents(out), before);
    }

    void cliHelp() {
        // --help exits 0, prints the usage line on stdout and nothing on stderr.
        const CliRun run = runCli(folder_.path(), {QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("Használat:")));
        QVERIFY(run.out.contains(
            QStringLiteral("orvenyes-cli export-xml --data-folder KÖNYVTÁR --submission KÓD "
                           "--out FÁJL")));
        QVERIFY(run.err.isEmpty());
    }

    // The companion reads the data-file password from its own program folder's settings.
    void cliUsesThePasswordSetting() {
        // A second program folder with its own settings.
        TestProgramFolder other;
        QVERIFY(other.isValid());
        const QString data = other.scratch(QStringLiteral("titkos"));
        QVERIFY(QDir().mkpath(data));
        const QString file = data + QStringLiteral("/LAPOK.MDB");
        // A password different from the default, so the companion must read it from the settings
        // to open the file.
        prepareDataFile(file, QStringLiteral("más-jelszó"));
        if (QTest::currentTestFailed()) return;
        {
            Database db(file, QStringLiteral("más-jelszó"));
            // Filled without a transaction; submission 1 is what the second run exports.
            fillRegister(db);
        }
        const QString out = other.scratch(QStringLiteral("jelszo.xml"));
        const QStringList arguments{QStringLiteral("export-xml"), QStringLiteral("--data-folder"),
                                    data, QStringLiteral("--submission=1"),
                                    QStringLiteral("--out=") + out};
        // Before the setting is written the companion cannot open the file: exit 1, the general
        // failure text, and no output file.
        CliRun run = runCli(other.path(), arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("export fájl létrehozása nem sikerült!")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(out));

        // The password is written under Beállítások/DatabasePassword in this folder's
        // NETWORK/CEGNET.INI.
        QVERIFY(IniFile(other.file(QStringLiteral("NETWORK/CEGNET.INI")))
                    .write(QStringLiteral("Beállítások"), QStringLiteral("DatabasePassword"),
                           QStringLiteral("más-jelszó")));
        run = runCli(other.path(), arguments);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // With the setting in place the run succeeds and matches the main-only golden file.
        QCOMPARE(contents(out), contents(QFINDTESTDATA("golden/main_only.xml")));
    }
};

// QTEST_GUILESS_MAIN builds a main on QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(XmlExportTest)
#include "tst_xml_export.moc"
