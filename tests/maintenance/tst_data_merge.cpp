// The administrator's merge of an older data set: what is copied under which
// codes, what is left out, the key table afterwards, a company that fails as a
// whole, and a merge that refuses while another copy holds the shared files.
#include "app/CodeFrame.h"
#include "app/frmFOFORM.h"
#include "common/HoldingCopy.h"
#include "common/TestBase.h"
#include "export/XmlExport.h"
#include "items/ItemList.h"
#include "maintenance/DataMerge.h"
#include "maintenance/MergeProgress.h"
#include "store/OpenDataFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

namespace {

// The failure text every merge shows once copying has started and then failed;
// unusableOlderDataSetCopiesNothing also compares against it to decide whether a row expects
// Failed or SourceUnusable.
const QString kFailed = QStringLiteral(
    "Az adatfeldolgozás nem sikerült!\nAz egyesítés elmaradt, az adatbázis nem változott.");

// Records what the code frame would show.
class RecordingProgress : public MergeProgress {
  public:
    // Each callback appends one entry, so the list keeps the order of calls: begin, one entry per
    // copied item, then end.
    void begin() override { events << QStringLiteral("begin"); }
    void item(const QString& table, qint64 oldCode, qint64 newCode) override {
        // An item is recorded as table, old code and new code; the old item with LAPTETKOD 101
        // that becomes 1 is recorded as "VA8_9Data 101>1".
        events << QStringLiteral("%1 %2>%3").arg(table).arg(oldCode).arg(newCode);
    }
    // The failing-merge test expects this entry last, so end is reported after a failed run as
    // well as after a successful one.
    void end() override { events << QStringLiteral("end"); }
    // Cleared in setUp, so each test sees only the events of its own merges.
    QStringList events;
};

// Counts how often a widget was shown.
class ShowCounter : public QObject {
  public:
    // Only Show events are counted; returning false lets every event reach the frame unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shown;
        return false;
    }
    // Starts at zero when the filter is installed; the main-window test expects exactly one
    // showing of the code frame during a whole merge.
    int shown = 0;
};

// The older data set in the program folder's Local folder: copies of the
// delivered empty files, filled row by row as an older version left them.
class OldDataSet {
  public:
    // Copies the delivered empty files under the older file names, then gives the owner read and
    // write rights so the rows below can be written even if the delivered files are read-only.
    explicit OldDataSet(AppContext& context) : context_(context) {
        const ProgramPaths& paths = context.paths();
        QDir().mkpath(paths.localFolder());
        // The && chain stops at the first step that fails and leaves valid_ false; QFile::copy
        // refuses to overwrite, so the older files must not exist yet.
        valid_ = QFile::copy(paths.sourceLapokDb(), paths.lapokOldDb()) &&
                 QFile::copy(paths.sourceBlokkodDb(), paths.blokOldDb()) &&
                 QFile::setPermissions(paths.lapokOldDb(), QFile::ReadOwner | QFile::WriteOwner) &&
                 QFile::setPermissions(paths.blokOldDb(), QFile::ReadOwner | QFile::WriteOwner);
    }
    bool isValid() const { return valid_; }

    // Each call opens the file anew through openDataFile, so every helper below writes through its
    // own Database and no connection is kept between calls.
    Database lapok() { return openDataFile(context_, context_.paths().lapokOldDb()); }
    Database blok() { return openDataFile(context_, context_.paths().blokOldDb()); }

    // A deleted flag is stored as -1, otherwise 0; the name is used twice, once as it is and once
    // with " Kft." appended, and the other columns are fixed values that show up unchanged in the
    // merged rows.
    void company(int cegkod, const QString& name, bool deleted = false) {
        lapok().execute(QStringLiteral("INSERT INTO CEGEK VALUES (?, ?, '01-09-563718', "
                                       "'24861359-2-42', '', ?, ?, 'második', 'harmadik')"),
                        {cegkod, name, deleted ? -1 : 0, name + QStringLiteral(" Kft.")});
    }
    // Date, person and place are fixed; only the codes, the name and the deleted flag vary between
    // submissions.
    void submission(int cegkod, int dokkod, const QString& name, bool deleted = false) {
        lapok().execute(QStringLiteral("INSERT INTO DOKUMENTUM VALUES (?, ?, ?, '2009.04.01', "
                                       "'Minta Elek', 'Pécs', ?)"),
                        {cegkod, dokkod, name, deleted ? -1 : 0});
    }
    // A LAPOK row tying a sheet type to a submission; the tests pass an unusable type with
    // laptetkod 105 to make the merge of that submission fail.
    void sheet(int dokkod, const QString& type, int laptetkod = 0, bool deleted = false) {
        lapok().execute(QStringLiteral("INSERT INTO LAPOK VALUES (?, ?, ?, 1, ?)"),
                        {dokkod, type, laptetkod, deleted ? -1 : 0});
    }
    // An item of the TEÁOR sheet with its index row.
    void item(int laptetkod, int cegkod, int dokkod, int serial, const QString& code,
              const QString& text, bool deleted = false) {
        // The item with serial 1 gets -1 in BK9_01S04 and every other item 0, which is why the
        // merged rows show -1 only on the first item of each submission.
        lapok().execute(
            QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, BK9_01P1, "
                           "BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S04, "
                           "BK9_01S05, BK9_01T, BK9_01S401, BK9_01S402, BK9_01S403, BK9_01S404, "
                           "TOROLT) VALUES (?, ?, ?, 9, 9, ?, ?, '08', ?, '', ?, FALSE, FALSE, "
                           "'engedély', '', '', '2009.03.01', ?)"),
            {laptetkod, cegkod, dokkod, serial, code, text, serial == 1 ? -1 : 0,
             deleted ? -1 : 0});
        // Every item also gets a row in its company's index table, so indexTable must have been
        // called for that company before its first item.
        indexRow(cegkod, QStringLiteral("VA8_9"), laptetkod, serial, deleted);
    }
    // The index table as older versions made it, optionally with their UPGRADE column.
    void indexTable(int cegkod, bool upgrade = false) {
        // Remembered per company so indexRow knows whether the table has the extra UPGRADE column.
        upgrade_[cegkod] = upgrade;
        // The table name carries the company code zero-padded to four digits: company 5 gives
        // KMT_0005.
        const QString name = QStringLiteral("KMT_%1").arg(cegkod, 4, 10, QLatin1Char('0'));
        blok().execute(QStringLiteral("CREATE TABLE %1 (TIPUSKOD TEXT (10) NOT NULL, LAPTETKOD "
                                      "LONG NOT NULL, LAPBKKOD TEXT (20) NOT NULL, BK_P1 SHORT "
                                      "NOT NULL, BK_P2 SHORT NOT NULL, MEZONEV TEXT (20) NOT "
                                      "NULL, TOROLVE BYTE, TOROLT BIT%2)")
                           .arg(name, upgrade ? QStringLiteral(", UPGRADE BIT") : QString()));
    }
    void indexRow(int cegkod, const QString& type, int laptetkod, int serial, bool deleted) {
        const QString name = QStringLiteral("KMT_%1").arg(cegkod, 4, 10, QLatin1Char('0'));
        // QHash::value returns false for a company never passed to indexTable, so its rows are
        // written without the UPGRADE value.
        const bool upgrade = upgrade_.value(cegkod);
        // With UPGRADE the values get a fifth entry, -1, matching the extra placeholder added to
        // the statement below.
        QVariantList values{type, laptetkod, serial, deleted ? -1 : 0};
        if (upgrade) values << -1;
        blok().execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, '29', 9, ?, 'BK9_01', 0, ?%2)")
                           .arg(name, upgrade ? QStringLiteral(", ?") : QString()),
                       values);
    }

  private:
    AppContext& context_;
    // Which companies' index tables were made with the UPGRADE column.
    QHash<int, bool> upgrade_;
    bool valid_ = false;
};

}  // namespace

// Each test builds a fresh older data set in setUp, runs the merge against the test's data folder
// and checks the messages through prompter(), the merged rows through data() and the reported
// items through progress_.
class DataMergeTest : public TestBase {
    Q_OBJECT
  public:
    DataMergeTest() : TestBase(DataFolder::Own) {}

  private:
    // Replaced in setUp and released in tearDown; mergedSourceIsNotMergedTwice also replaces it
    // mid-test after removing the older files.
    std::unique_ptr<OldDataSet> old_;
    RecordingProgress progress_;

    void setUp() override {
        old_ = std::make_unique<OldDataSet>(context());
        progress_.events.clear();
    }
    void tearDown() override { old_.reset(); }

    // The window's merge, with Yes to its question.
    DataMerge::Result merge() {
        // The answer is queued before run because the merge asks before copying anything;
        // answering No gives Declined instead.
        prompter().answer(Msg::Answer::Yes);
        return DataMerge(context(), progress_).run();
    }
    // Paths appear in the messages with native separators, so expected texts are built the same
    // way.
    QString native(const QString& path) { return QDir::toNativeSeparators(path); }
    // Files only, sorted by name, so the renamed older files can be compared as an exact list.
    QStringList localFiles() {
        return QDir(context().paths().localFolder()).entryList(QDir::Files, QDir::Name);
    }

    // Three companies of an older data set whose codes have gaps: the second
    // deleted, the third with two submissions, one of them deleted.
    void threeCompanies() {
        // Expected outcome: old company codes 5, 9 and 12 become 1, 2 and 3 in the old order, the
        // deleted company 9 included; the live submissions 11, 14 and 16 become 1, 2 and 3, while
        // the deleted 12 and 15 are skipped with their items; item 103 is deleted and item 104
        // belongs to a deleted submission, so only 101, 102 and 105 are copied.
        OldDataSet& o = *old_;
        o.company(5, QStringLiteral("Alma"));
        o.indexTable(5);
        o.submission(5, 11, QStringLiteral("Alma módosítás"));
        o.sheet(11, QStringLiteral("VA8_9"));
        o.item(101, 5, 11, 1, QStringLiteral("0111"), QStringLiteral("Gabonafélék termesztése"));
        o.item(102, 5, 11, 2, QStringLiteral("4711"), QStringLiteral("Élelmiszer kiskereskedelem"));
        o.item(103, 5, 11, 3, QStringLiteral("9999"), QStringLiteral("Törölt tétel"), true);

        o.company(9, QStringLiteral("Körte"), true);
        o.indexTable(9);
        o.submission(9, 12, QStringLiteral("Körte törölt"), true);
        o.sheet(12, QStringLiteral("VA8_9"));
        o.item(104, 9, 12, 1, QStringLiteral("0112"), QStringLiteral("Rizstermesztés"));

        o.company(12, QStringLiteral("Szilva"));
        o.indexTable(12);
        o.submission(12, 14, QStringLiteral("Szilva első"));
        o.sheet(14, QStringLiteral("VA8_9"));
        o.item(105, 12, 14, 1, QStringLiteral("6201"), QStringLiteral("Számítógépes programozás"));
        o.submission(12, 15, QStringLiteral("Szilva törölt"), true);
        o.sheet(15, QStringLiteral("VA8_9"));
        o.item(106, 12, 15, 1, QStringLiteral("6202"), QStringLiteral("Tanácsadás"));
        o.submission(12, 16, QStringLiteral("Szilva lap nélkül"));
    }

    // Each row becomes its fields joined with '|'; a field without a value turns into an empty
    // string through the empty QVariant.
    QStringList rows(const QString& sql) {
        Database db = data().lapok();
        Recordset rs = db.openRecordset(sql);
        QStringList lines;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).value_or(QVariant()).toString();
            lines << fields.join(u'|');
        }
        return lines;
    }
    QStringList indexRows(const QString& table) {
        // Index tables live in the BLOKKOD file, not in LAPOK, and are read ordered by LAPTETKOD
        // so the lines compare in a fixed order.
        Database db = data().blokkod();
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY LAPTETKOD").arg(table));
        QStringList lines;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).value_or(QVariant()).toString();
            lines << fields.join(u'|');
        }
        return lines;
    }

  private slots:
    void emptyTargetTakesCodesFromOneInTheOldOrder() {
        QVERIFY(old_->isValid());
        threeCompanies();
        QCOMPARE(merge(), DataMerge::Result::Merged);
        // Asked before with the counts, summed up after; the source renamed so
        // that it cannot be merged again.
        QCOMPARE(prompter().shown.size(), 2);
        // The first message is the question, carrying the counts of companies and submissions and
        // both file paths.
        const Message& question = prompter().shown.first();
        QCOMPARE(question.text,
                 QStringLiteral("A(z) [%1] régi adatállományból 3 cég, 3 beadvány kerül át az "
                                "adatbázisba (%2).\nA művelet alatt más nem dolgozhat a "
                                "programmal. Kezdhetem az egyesítést?")
                     .arg(native(context().paths().lapokOldDb()), native(data().path())));
        // No is the default answer, so a question dismissed without choosing starts nothing.
        QCOMPARE(question.defaultAnswer, Msg::Answer::No);
        QCOMPARE(prompter().last().text,
                 QStringLiteral("Az adatbázis egyesítés sikerült: 3 cég, 3 beadvány és 3 tétel "
                                "került át.\nA régi adatállomány fájljait átneveztem "
                                "(LapokOld_egyesitve_2026-12-12.Mdb, "
                                "BlokOld_egyesitve_2026-12-12.Mdb), hogy ne lehessen még egyszer "
                                "egyesíteni."));
        QCOMPARE(prompter().last().title, QStringLiteral("Adatbázis egyesítés"));
        // Only the renamed files remain in Local, so the original older names are free again.
        QCOMPARE(localFiles(), (QStringList{"BlokOld_egyesitve_2026-12-12.Mdb",
                                            "LapokOld_egyesitve_2026-12-12.Mdb"}));

        // Every company, the deleted one still marked; the rows copied column by column.
        QCOMPARE(
            rows(QStringLiteral("SELECT * FROM CEGEK ORDER BY CEGKOD")),
            (QStringList{"1|Alma|01-09-563718|24861359-2-42||0|Alma Kft.|második|harmadik",
                         "2|Körte|01-09-563718|24861359-2-42||-1|Körte Kft.|második|harmadik",
                         "3|Szilva|01-09-563718|24861359-2-42||0|Szilva Kft.|második|harmadik"}));
        // Live submissions only, numbered on.
        QCOMPARE(rows(QStringLiteral("SELECT * FROM DOKUMENTUM ORDER BY DOKKOD")),
                 (QStringList{"1|1|Alma módosítás|2009.04.01|Minta Elek|Pécs|0",
                              "3|2|Szilva első|2009.04.01|Minta Elek|Pécs|0",
                              "3|3|Szilva lap nélkül|2009.04.01|Minta Elek|Pécs|0"}));
        // LAPTETKOD 101, 102 and 105 become 1, 2 and 3; CEGKOD and DOKKOD follow the new company
        // and submission codes, while serial, code, text and date are copied as they were.
        QCOMPARE(rows(QStringLiteral("SELECT LAPTETKOD, CEGKOD, DOKKOD, BK9_01P2, BK9_01S01, "
                                     "BK9_01S02, BK9_01S04, BK9_01S404, TOROLT FROM VA8_9Data "
                                     "ORDER BY LAPTETKOD")),
                 (QStringList{"1|1|1|1|0111|Gabonafélék termesztése|-1|2009.03.01|0",
                              "2|1|1|2|4711|Élelmiszer kiskereskedelem|0|2009.03.01|0",
                              "3|3|2|1|6201|Számítógépes programozás|-1|2009.03.01|0"}));
        // One sheet row per submission with items; none for the one without.
        QCOMPARE(rows(QStringLiteral("SELECT DOKKOD, TIPUSKOD, LAPTETKOD, TOROLT FROM LAPOK "
                                     "ORDER BY DOKKOD")),
                 (QStringList{"1|VA8_9|0|0", "2|VA8_9|0|0"}));
        // The index rows carry the new LAPTETKOD; the row of the deleted item 103 is not copied.
        QCOMPARE(indexRows(QStringLiteral("KMT_0001")),
                 (QStringList{"VA8_9|1|29|9|1|BK9_01|0|0", "VA8_9|2|29|9|2|BK9_01|0|0"}));
        QCOMPARE(indexRows(QStringLiteral("KMT_0003")), QStringList{"VA8_9|3|29|9|1|BK9_01|0|0"});
        // The deleted company gets its index table, as every new company does.
        QCOMPARE(data().indexTables(), (QStringList{"KMT_0001", "KMT_0002", "KMT_0003"}));

        // After three new codes in each table the key rows read 3/0, the first number matching the
        // highest code given out.
        QCOMPARE(data().keyRow(QStringLiteral("CEGEK")), QStringLiteral("3/0"));
        QCOMPARE(data().keyRow(QStringLiteral("DOKUMENTUM")), QStringLiteral("3/0"));
        QCOMPARE(data().keyRow(QStringLiteral("VA8_9DATA")), QStringLiteral("3/0"));
        // The KMTKODOK row for CEGEK holds the same highest company code.
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT OLDKOD FROM KMTKODOK WHERE TABLENAME = 'CEGEK'"))
                     .toInt(),
                 3);

        // Progress is reported only for copied items, in the order they were copied, between one
        // begin and one end.
        QCOMPARE(progress_.events, (QStringList{"begin", "VA8_9Data 101>1", "VA8_9Data 102>2",
                                                "VA8_9Data 105>3", "end"}));
    }

    void copiedSubmissionsOpenAndExport() {
        threeCompanies();
        QCOMPARE(merge(), DataMerge::Result::Merged);
        // Submission 1 is the merged Alma submission; its two live items must come back through
        // the ordinary item list and export paths.
        const auto items = ReadItemList(context(), 1);
        QVERIFY(items.has_value());
        QCOMPARE(items->size(), std::size_t(2));
        QCOMPARE(items->at(1).at(ItemColumn::Line1), QStringLiteral("Élelmiszer kiskereskedelem"));
        const QString exportFolder = folder().scratch(QStringLiteral("export"));
        QVERIFY(QDir().mkpath(exportFolder));
        QVERIFY(XmlExport(context(), exportFolder, QStringLiteral("alma.xml"), 1));
        QFile xml(XmlExportPath(exportFolder, QStringLiteral("alma.xml")));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(xml.readAll());
        QVERIFY(text.contains(QStringLiteral("0111")));
        QVERIFY(text.contains(QStringLiteral("4711")));
    }

    // Two live VA8_9 sheet rows and a deleted one on the same submission: the items are still
    // copied once, one LAPOK row is written, and the index table gets two rows.
    void twoTeaorSheetRowsCopyTheItemsOnce() {
        OldDataSet& o = *old_;
        o.company(1, QStringLiteral("Dupla"));
        o.indexTable(1);
        o.submission(1, 1, QStringLiteral("Két lap"));
        o.sheet(1, QStringLiteral("VA8_9"));
        o.sheet(1, QStringLiteral("VA8_9"));
        o.sheet(1, QStringLiteral("VA8_9"), 0, true);
        o.item(1, 1, 1, 1, QStringLiteral("0111"), QStringLiteral("Egy"));
        o.item(2, 1, 1, 2, QStringLiteral("0112"), QStringLiteral("Kettő"));
        QCOMPARE(merge(), DataMerge::Result::Merged);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9Data")), 2);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM LAPOK")), 1);
        QCOMPARE(data().indexCount(QStringLiteral("SELECT * FROM KMT_0001")), 2);
    }

    // The older index table carries an UPGRADE column; the merged table must not have it, the
    // deleted item 41 is not copied, and the serial 7 stays in its column.
    void upgradeColumnOfOlderIndexTablesIsLeftOut() {
        OldDataSet& o = *old_;
        o.company(3, QStringLiteral("Régi"));
        o.indexTable(3, true);
        o.submission(3, 8, QStringLiteral("Régi beadvány"));
        o.sheet(8, QStringLiteral("VA8_9"));
        o.item(40, 3, 8, 7, QStringLiteral("0111"), QStringLiteral("Régi tétel"));
        o.item(41, 3, 8, 8, QStringLiteral("0112"), QStringLiteral("Törölt régi"), true);
        QCOMPARE(merge(), DataMerge::Result::Merged);
        Database blokkod = data().blokkod();
        const Recordset index = blokkod.openRecordset(QStringLiteral("KMT_0001"));
        QVERIFY(!index.hasField(QStringLiteral("UPGRADE")));
        QCOMPARE(indexRows(QStringLiteral("KMT_0001")), QStringList{"VA8_9|1|29|9|7|BK9_01|0|0"});
    }

    // The target already has companies 1 and 4, submission 9 and item 20, with a gap in the
    // company codes, and CEGEK's next code is set to 4, a code company 4 already holds; the new
    // company must still get 5, its submission 10 and its item 21.
    void targetWithGapsNeverGetsACodeTwice() {
        TestDataFolder& d = data();
        d.addCompany(1, QStringLiteral("Meglévő egy"));
        d.addCompany(4, QStringLiteral("Meglévő négy"));
        d.addSubmission(4, 9, QStringLiteral("Meglévő beadvány"));
        QVERIFY(d.addCompanyIndex(1));
        d.exec(
            QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, "
                           "TOROLT) VALUES (20, 4, 9, 9, FALSE)"));
        d.setNextCode(QStringLiteral("CEGEK"), 4);

        OldDataSet& o = *old_;
        o.company(1, QStringLiteral("Új"));
        o.indexTable(1);
        o.submission(1, 1, QStringLiteral("Új beadvány"));
        o.sheet(1, QStringLiteral("VA8_9"));
        o.item(1, 1, 1, 1, QStringLiteral("0111"), QStringLiteral("Tétel"));
        QCOMPARE(merge(), DataMerge::Result::Merged);

        QCOMPARE(rows(QStringLiteral("SELECT CEGKOD, CEGNEV FROM CEGEK ORDER BY CEGKOD")),
                 (QStringList{"1|Meglévő egy", "4|Meglévő négy", "5|Új"}));
        QCOMPARE(rows(QStringLiteral("SELECT CEGKOD, DOKKOD FROM DOKUMENTUM ORDER BY DOKKOD")),
                 (QStringList{"4|9", "5|10"}));
        QCOMPARE(rows(QStringLiteral("SELECT LAPTETKOD, CEGKOD, DOKKOD FROM VA8_9Data ORDER BY "
                                     "LAPTETKOD")),
                 (QStringList{"20|4|9", "21|5|10"}));
        // The new company's index table is named after its new code 5 and refers to the new item
        // code 21.
        QCOMPARE(indexRows(QStringLiteral("KMT_0005")), QStringList{"VA8_9|21|29|9|1|BK9_01|0|0"});
        // Each key row follows the highest code in its table after the merge: 5, 10 and 21.
        QCOMPARE(d.keyRow(QStringLiteral("CEGEK")), QStringLiteral("5/0"));
        QCOMPARE(d.keyRow(QStringLiteral("DOKUMENTUM")), QStringLiteral("10/0"));
        QCOMPARE(d.keyRow(QStringLiteral("VA8_9DATA")), QStringLiteral("21/0"));
    }

    // A bad row stops the merge at the third company, after the first two and
    // the third's items were written: nothing stays, the key rows included, and
    // the older files stay in place. Once the row is mended the merge goes through.
    void failingMergeLeavesTheDataFolderAsItWas_data() {
        // Each row is a sheet type the merge cannot use for the items of submission 16 (laptetkod
        // 105); company 12 is the last one merged, so the failure comes after the first two
        // companies and the third's items were written.
        QTest::addColumn<QString>("sheetType");
        QTest::newRow("nincs ilyen tábla") << QStringLiteral("NINCSILYEN");
        QTest::newRow("nyilvántartási tábla") << QStringLiteral("CEGEK");
        QTest::newRow("nyomtatási tábla") << QStringLiteral("va8_9");
        QTest::newRow("nem táblanév") << QStringLiteral("VA8_9Data; DROP TABLE CEGEK");
        QTest::newRow("üres") << QString();
    }
    void failingMergeLeavesTheDataFolderAsItWas() {
        QFETCH(QString, sheetType);
        threeCompanies();
        // Submission 16 has no sheet of its own, so this added row is the only thing that breaks
        // the merge.
        old_->sheet(16, sheetType, 105);
        QCOMPARE(merge(), DataMerge::Result::Failed);
        QCOMPARE(prompter().last().text, kFailed);
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM !"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);

        // Every merged table is empty again, no index table was left, and the key rows are back at
        // 0/0.
        for (const char* table : {"CEGEK", "DOKUMENTUM", "VA8_9Data", "LAPOK"})
            QCOMPARE(data().count(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))), 0);
        QCOMPARE(data().indexTables(), QStringList{});
        QCOMPARE(data().keyRow(QStringLiteral("CEGEK")), QStringLiteral("0/0"));
        QCOMPARE(data().keyRow(QStringLiteral("VA8_9DATA")), QStringLiteral("0/0"));
        // end is still the last progress event after a failed run.
        QCOMPARE(progress_.events.last(), QStringLiteral("end"));
        // The older files keep their names, so the same data set can be merged again.
        QCOMPARE(localFiles(), (QStringList{"BlokOld.Mdb", "LapokOld.Mdb"}));

        // Removing the bad row and merging again succeeds with codes starting at 1; a key row left
        // at 3 by the failed run would have shifted them.
        old_->lapok().execute(QStringLiteral("DELETE FROM LAPOK WHERE DOKKOD = 16"));
        QCOMPARE(merge(), DataMerge::Result::Merged);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 3);
        QCOMPARE(data().keyRow(QStringLiteral("CEGEK")), QStringLiteral("3/0"));
    }

    // The merged files put back into Local (or a copy killed before it could
    // rename them) are recognised by their contents and refused.
    void mergedSourceIsNotMergedTwice() {
        threeCompanies();
        QCOMPARE(merge(), DataMerge::Result::Merged);
        const QString local = context().paths().localFolder();
        // The renamed files are copied back under the older names, as if someone restored them or
        // a copy died before renaming.
        QVERIFY(QFile::copy(local + QStringLiteral("/LapokOld_egyesitve_2026-12-12.Mdb"),
                            context().paths().lapokOldDb()));
        QVERIFY(QFile::copy(local + QStringLiteral("/BlokOld_egyesitve_2026-12-12.Mdb"),
                            context().paths().blokOldDb()));
        prompter().clear();
        // Recognised as already merged: one message and no question, and the company count stays
        // at three.
        QCOMPARE(merge(), DataMerge::Result::AlreadyMerged);
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY2(prompter().last().text.contains(
                     QStringLiteral("már egyesítette ezzel az adatbázissal, ezért még egyszer nem "
                                    "egyesíthető")),
                 qPrintable(prompter().last().text));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 3);

        // Said No to, a merge changes nothing and renames nothing.
        QVERIFY(QFile::remove(context().paths().lapokOldDb()));
        QVERIFY(QFile::remove(context().paths().blokOldDb()));
        // The older files were removed first because QFile::copy in the constructor does not
        // overwrite existing files.
        old_ = std::make_unique<OldDataSet>(context());
        old_->company(1, QStringLiteral("Másik"));
        old_->indexTable(1);
        prompter().clear();
        prompter().answer(Msg::Answer::No);
        // Only the question is shown; nothing is copied and the older file keeps its name.
        QCOMPARE(DataMerge(context(), progress_).run(), DataMerge::Result::Declined);
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 3);
        QVERIFY(QFile::exists(context().paths().lapokOldDb()));
    }

    // A missing or damaged older file is refused before anything is copied, with its own message
    // naming the file; differing columns or a missing index table are found only while merging and
    // end with kFailed.
    void unusableOlderDataSetCopiesNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("hiányzó régi fájl")
            << QStringLiteral("missing") << QStringLiteral("A(z) [@blok] fájl hiányzik.\n");
        QTest::newRow("sérült régi fájl")
            << QStringLiteral("damaged")
            << QStringLiteral("A(z) [@lapok] fájl sérült, vagy nem a program LAPOK.MDB fájlja.\n");
        QTest::newRow("eltérő oszlopok") << QStringLiteral("columns") << kFailed;
        QTest::newRow("hiányzó régi indextábla") << QStringLiteral("index") << kFailed;
    }
    void unusableOlderDataSetCopiesNothing() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        // The placeholders in the expected message are replaced by the native paths of the older
        // files.
        message.replace(QStringLiteral("@blok"), native(context().paths().blokOldDb()));
        message.replace(QStringLiteral("@lapok"), native(context().paths().lapokOldDb()));
        threeCompanies();
        if (fault == QLatin1String("missing")) {
            QVERIFY(QFile::remove(context().paths().blokOldDb()));
        } else if (fault == QLatin1String("damaged")) {
            QFile file(context().paths().lapokOldDb());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(100));
            // Overwriting 4000 bytes from offset 100 leaves the file unreadable as the program's
            // LAPOK.MDB.
            QVERIFY(file.write(QByteArray(4000, '\x5a')) == 4000);
        } else if (fault == QLatin1String("columns")) {
            Database lapok = old_->lapok();
            // An extra column in CEGEK makes the older table's columns differ from the target's.
            lapok.execute(QStringLiteral("ALTER TABLE CEGEK ADD COLUMN MEGJEGYZES TEXT (20)"));
        } else {
            Database blok = old_->blok();
            // Company 5 has items, so dropping its index table leaves them without their index
            // rows.
            blok.execute(QStringLiteral("DROP TABLE KMT_0005"));
        }
        const DataMerge::Result result = merge();
        // The expected result follows from the row's message: kFailed means Failed, any other
        // message SourceUnusable.
        QCOMPARE(result, message == kFailed ? DataMerge::Result::Failed
                                            : DataMerge::Result::SourceUnusable);
        QVERIFY2(prompter().last().text.startsWith(message), qPrintable(prompter().last().text));
        if (message != kFailed) {
            // It names where the older files belong, and asks nothing.
            QVERIFY(prompter().last().text.contains(native(context().paths().localFolder())));
            QCOMPARE(prompter().shown.size(), 1);
        }
        // Whatever the fault, no company, item or index table reaches the target.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 0);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9Data")), 0);
        QCOMPARE(data().indexTables(), QStringList{});
    }

    void olderDataSetWithoutCompanies() {
        // With no rows added the older files are the delivered empty ones, so the merge only warns
        // and reports no progress at all, not even begin.
        QCOMPARE(merge(), DataMerge::Result::NothingToMerge);
        QCOMPARE(prompter().texts(), QStringList{QStringLiteral("Nincs átemelhető tétel!")});
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM !"));
        QCOMPARE(progress_.events, QStringList{});
    }

    void anotherCopyHoldingTheSharedFilesStopsTheMerge_data() {
        // The other copy holds either LAPOK.MDB or BLOKKOD.MDB; either one alone stops the merge.
        QTest::addColumn<bool>("holdIndexFile");
        QTest::newRow("LAPOK.MDB") << false;
        QTest::newRow("BLOKKOD.MDB") << true;
    }
    void anotherCopyHoldingTheSharedFilesStopsTheMerge() {
        QFETCH(bool, holdIndexFile);
        threeCompanies();
        {
            // other exists only inside this block, and the merge after the block must then go
            // through.
            HoldingCopy other(holdIndexFile ? context().paths().blokkodDb()
                                            : context().paths().lapokDb());
            QVERIFY(other.started());
            // Refused before asking: a single warning, no question and no progress events.
            QCOMPARE(merge(), DataMerge::Result::TargetInUse);
            QCOMPARE(prompter().shown.size(), 1);
            QVERIFY(prompter().last().text.contains(QStringLiteral("másik program")));
            QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM !"));
            QCOMPARE(progress_.events, QStringList{});
        }
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 0);
        QCOMPARE(data().indexTables(), QStringList{});
        // Once the other copy is gone the merge goes ahead.
        QCOMPARE(merge(), DataMerge::Result::Merged);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 3);
    }

    void administratorRunsItFromTheMainWindow() {
        threeCompanies();
        // The administrator flag is set before the window is built and logged in, and the test
        // expects the merge entry to be visible and enabled.
        context().administrator = true;
        frmFOFORM window(context());
        window.loginSucceeded();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction* entry = window.menuEntry(QStringLiteral("mnuAdatbazisEgyesites"));
        QVERIFY(entry != nullptr);
        QVERIFY(entry->isVisible());
        QVERIFY(entry->isEnabled());
        CodeFrame* frame = window.codeFrame();
        QVERIFY(!frame->isVisible());
        ShowCounter counter;
        frame->installEventFilter(&counter);

        // What the frame shows while the last item is copied, seen through its
        // fields when the merge of a failing company reports.
        old_->sheet(16, QStringLiteral("NINCSILYEN"), 105);
        QStringList seen;
        prompter().answer(Msg::Answer::Yes);
        // Called while a message is on screen; only the failure message is recorded, the question
        // is ignored.
        prompter().whileShown = [&](const Message& message) {
            if (message.text != kFailed) return;
            seen << (frame->isVisible() ? QStringLiteral("látszik") : QStringLiteral("rejtve"))
                 << frame->title() << control<QLineEdit>(*frame, "txtRegiKod")->text()
                 << control<QLineEdit>(*frame, "txtUjKod")->text();
        };
        entry->trigger();
        QCOMPARE(prompter().shown.size(), 2);
        QCOMPARE(prompter().last().text, kFailed);
        // When the failure shows, the frame is already hidden but still holds the last item
        // reported: table VA8_9Data, old code 105, new code 3.
        QCOMPARE(seen, (QStringList{"rejtve", "VA8_9Data", "105", "3"}));
        // The frame was shown exactly once during the whole run.
        QCOMPARE(counter.shown, 1);
        // The menu is no longer marked busy after a failed merge, and nothing was copied.
        QVERIFY(!context().menuBusy);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 0);
    }
};

int main(int argc, char* argv[]) {
    // When this executable is started as the other copy that holds a shared file, it does only
    // that and exits before any test runs.
    if (HoldingCopy::runIfAsked(argc, argv)) return 0;
    // A QApplication rather than a QCoreApplication, since the last test builds the main window.
    QApplication app(argc, argv);
    DataMergeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_data_merge.moc"
