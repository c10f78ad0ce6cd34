// The print list and the run's page rows: PrintFormSet, the layout of items five
// to a page row, the flags as 0/1, the selection by entry code, failures, and
// the passes of the print list run as the report engine sees them.
#include "PrintStandIns.h"
#include "PrintTestBase.h"
#include "export/PrintList.h"
#include "export/PrintListRun.h"
#include "export/PrintProgress.h"
#include "export/PrintVA89.h"
#include "export/ReportEngine.h"
#include "store/OpenDataFile.h"

#include <QtTest>

namespace {

// Records each progress callback instead of showing anything, so a test can check afterward what a
// fill or run reported. It keeps the last visibility of the bar and status, every range, value and
// status text in call order, and the row count given to pagesPrepared.
class RecordingProgress : public PrintProgress {
  public:
    void showBar(bool visible) override { barVisible = visible; }
    void setRange(int minimum, int maximum) override { ranges << qMakePair(minimum, maximum); }
    void setValue(int value) override { values << value; }
    void showStatus(bool visible) override { statusVisible = visible; }
    void setStatus(const QString& text) override { statuses << text; }
    void pagesPrepared(int pageRows) override { pages = pageRows; }

    bool barVisible = false;
    bool statusVisible = false;
    QList<QPair<int, int>> ranges;
    QList<int> values;
    QStringList statuses;
    // Starts at -1 so a run that never called pagesPrepared can be told apart from one that
    // reported zero page rows.
    int pages = -1;
};

// One VA8_9 row as pageRows reads it back. When field() returns nothing for a column, that column
// becomes a null QVariant, so an empty slot and an unreadable column look the same here.
struct PageRow {
    int belepkod = 0;
    int page = 0;
    QVariant more;            // BK9_F
    QList<QVariant> serials;  // BK9_0kP2 of the five slots
};

}  // namespace

class PrintListsTest : public PrintTestBase {
    Q_OBJECT

  private:
    // Reads the VA8_9 rows that match a raw SQL condition, which is pasted in as is. Rows are
    // ordered by entry code, then page, so when the condition picks a single entry code, index p
    // of the result is page p + 1.
    QList<PageRow> pageRows(const QString& where) {
        Database db = data().lapok();
        Recordset rows = db.openRecordset(
            QStringLiteral("SELECT * FROM VA8_9 WHERE %1 ORDER BY BELEPKOD, LapTetKod").arg(where));
        QList<PageRow> result;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            PageRow row;
            row.belepkod = static_cast<int>(rows.number(QStringLiteral("BELEPKOD")));
            row.page = static_cast<int>(rows.number(QStringLiteral("LapTetKod")));
            row.more = rows.field(QStringLiteral("BK9_F")).value_or(QVariant());
            // Builds the column names BK9_01P2 to BK9_05P2, so serials always holds five entries
            // even on a page with fewer filled slots.
            for (int slot = 1; slot <= 5; ++slot)
                row.serials
                    << rows.field(QStringLiteral("BK9_0%1P2").arg(slot)).value_or(QVariant());
            result << row;
        }
        return result;
    }
    // Limits the read to the rows carrying the test's entry code, which are the rows of the run
    // under test.
    QList<PageRow> runRows() {
        return pageRows(QStringLiteral("BELEPKOD = %1").arg(PrintTestBase::kEntryCode));
    }

  private slots:

    // Puts five entries in the list and adds a second VA8_9 row by hand. PrintFormSet(41) must
    // then leave exactly one row (VA8_9, page 1, DOKKOD 41), so it replaces the list instead of
    // adding to it. The summary read afterward must agree and report no other sheets.
    void printFormSetReplacesTheList() {
        putInPrintList(5);
        {
            // The braces end this handle's lifetime before PrintFormSet opens the same file.
            Database db = openDataFile(context(), context().paths().cegbejDb());
            db.execute(QStringLiteral(
                "INSERT INTO PRINTFORM (LAPTIPKOD, LapTetKod, DOKKOD) VALUES ('VA8_9', 2, 6)"));
        }
        QVERIFY(PrintFormSet(context(), 41));
        {
            Database db = openDataFile(context(), context().paths().cegbejDb());
            Recordset list = db.openRecordset(QStringLiteral("PRINTFORM"));
            QCOMPARE(list.recordCount(), 1);
            list.moveFirst();
            QCOMPARE(list.text(QStringLiteral("LAPTIPKOD")), QStringLiteral("VA8_9"));
            QCOMPARE(list.number(QStringLiteral("LapTetKod")), 1);
            QCOMPARE(list.number(QStringLiteral("DOKKOD")), 41);
        }

        const PrintListSummary summary = ReadPrintList(context());
        QCOMPARE(summary.state, PrintListSummary::State::Listed);
        QCOMPARE(summary.dokkod, 41);
        QVERIFY(summary.hasTeaor);
        QCOMPARE(summary.otherSheets, 0);
    }

    // With the work file deleted, PrintFormSet must fail, and ReadPrintList must report Unreadable
    // rather than an empty list.
    void printFormSetFailsWithoutWorkFile() {
        QVERIFY(QFile::remove(context().paths().cegbejDb()));
        QVERIFY(!PrintFormSet(context(), 41));
        QCOMPARE(ReadPrintList(context()).state, PrintListSummary::State::Unreadable);
    }

    // Each row gives the item count, the filled slots on each page, and whether BK9_F is set on
    // each page. For twelve items the pages hold 5, 5 and 2, and BK9_F is set on the first two
    // pages only, because more pages follow them. Zero items give no page rows at all.
    void fillLaysOutFiveToAPage_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<int>>("filledSlots");  // per page
        QTest::addColumn<QList<bool>>("more");        // BK9_F = 1 per page
        QTest::newRow("twelve") << 12 << QList<int>{5, 5, 2} << QList<bool>{true, true, false};
        QTest::newRow("exactly five") << 5 << QList<int>{5} << QList<bool>{false};
        QTest::newRow("ten") << 10 << QList<int>{5, 5} << QList<bool>{true, false};
        QTest::newRow("one") << 1 << QList<int>{1} << QList<bool>{false};
        QTest::newRow("none") << 0 << QList<int>{} << QList<bool>{};
    }
    // Serials must run 1..n across the pages in slot order. For twelve items, page 3 holds serials
    // 11 and 12 in slots 1 and 2, and slots 3 to 5 stay null.
    void fillLaysOutFiveToAPage() {
        QFETCH(int, items);
        QFETCH(QList<int>, filledSlots);
        QFETCH(QList<bool>, more);
        addItems(PrintTestBase::numbered(items));
        RecordingProgress progress;
        // The last serial of 30000 is far beyond the items present, so the number of pages is
        // bounded by the items and not by the requested range.
        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 30000, &progress));
        QVERIFY(prompter().shown.isEmpty());

        const QList<PageRow> rows = runRows();
        QCOMPARE(rows.size(), filledSlots.size());
        // pagesPrepared must receive exactly the number of rows written.
        QCOMPARE(progress.pages, rows.size());
        int serial = 0;
        for (int p = 0; p < rows.size(); ++p) {
            QCOMPARE(rows.at(p).page, p + 1);
            // BK9_F is null on the final page and 1 on every earlier page.
            QCOMPARE(rows.at(p).more.isNull(), !more.at(p));
            if (more.at(p)) QCOMPARE(rows.at(p).more.toInt(), 1);
            for (int slot = 0; slot < 5; ++slot) {
                if (slot < filledSlots.at(p))
                    QCOMPARE(rows.at(p).serials.at(slot).toInt(), ++serial);
                else
                    QVERIFY(rows.at(p).serials.at(slot).isNull());
            }
        }
        // The first range reported is 0 to the item count. With no items it is not checked, since
        // ranges could then be empty.
        if (items > 0) QCOMPARE(progress.ranges.first(), qMakePair(0, items));
    }

    // Fills one page with a withdrawn, public-benefit item in slot 1 and a main item in slot 2,
    // then checks the run keys and every slot column. Some expected values, such as BK9_01P1,
    // BK9_01S06, BK9_01S402 and BK9_01S403, are not set on the test item, so the fill must derive
    // them.
    void fillCopiesEverySlotColumn() {
        TestItem withdrawn;
        withdrawn.serial = 1;
        withdrawn.code = QStringLiteral("4711");
        withdrawn.line1 = QStringLiteral("Élelmiszer-jellegű bolti vegyes kiskereskedelem");
        withdrawn.line2 = QStringLiteral("második sor őű");
        withdrawn.withdrawn = true;
        withdrawn.publicBenefit = true;
        withdrawn.permit = QStringLiteral("ENG-2026/ő");
        withdrawn.date = QStringLiteral("2026.10.01");
        TestItem main;
        main.serial = 2;
        main.line1 = QStringLiteral("Számítógépes programozás");
        main.main = true;
        addItems({withdrawn, main});
        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 2));

        Database db = data().lapok();
        Recordset page = db.openRecordset(QStringLiteral("SELECT * FROM VA8_9"));
        QCOMPARE(page.recordCount(), 1);
        page.moveFirst();
        QCOMPARE(page.number(QStringLiteral("BELEPKOD")), PrintTestBase::kEntryCode);
        QCOMPARE(page.number(QStringLiteral("CEGKOD")), PrintTestBase::kCegkod);
        QCOMPARE(page.number(QStringLiteral("DOKKOD")), PrintTestBase::kDokkod);
        QCOMPARE(page.number(QStringLiteral("TOROLT")), 0);
        QCOMPARE(page.number(QStringLiteral("BK9_01P1")), 9);
        QCOMPARE(page.text(QStringLiteral("BK9_01S01")), QStringLiteral("4711"));
        QCOMPARE(page.text(QStringLiteral("BK9_01S06")), QStringLiteral("08"));
        QCOMPARE(page.text(QStringLiteral("BK9_01S02")), withdrawn.line1);
        QCOMPARE(page.text(QStringLiteral("BK9_01S03")), withdrawn.line2);
        QCOMPARE(page.text(QStringLiteral("BK9_01S401")), withdrawn.permit);
        QCOMPARE(page.text(QStringLiteral("BK9_01S402")), QStringLiteral("2026.11.30"));
        QCOMPARE(page.text(QStringLiteral("BK9_01S403")), QStringLiteral("2026.11.30"));
        QCOMPARE(page.text(QStringLiteral("BK9_01S404")), QStringLiteral("2026.10.01"));
        // The flags as the report reads them: 1 for true (stored as -1), 0 for false.
        QCOMPARE(page.number(QStringLiteral("BK9_01T")), 1);
        QCOMPARE(page.number(QStringLiteral("BK9_01S05")), 1);
        QCOMPARE(page.number(QStringLiteral("BK9_01S04")), 0);
        // Slot 2 mirrors slot 1. Together they show that T follows withdrawn, S04 follows main and
        // S05 follows publicBenefit.
        QCOMPARE(page.number(QStringLiteral("BK9_02T")), 0);
        QCOMPARE(page.number(QStringLiteral("BK9_02S04")), 1);
        QCOMPARE(page.number(QStringLiteral("BK9_02S05")), 0);
        QCOMPARE(page.text(QStringLiteral("BK9_02S02")), main.line1);
    }

    // Eight numbered items are joined by a deleted item with serial 4 and a type-8 item with
    // serial 5. Another DOKKOD also gets three items. Filling serials 3 to 7 must give one page
    // holding exactly 3 to 7, taken from the live numbered items.
    void fillTakesLiveItemsInRange() {
        QList<TestItem> items = PrintTestBase::numbered(8);
        TestItem deleted;
        deleted.serial = 4;
        deleted.line1 = QStringLiteral("törölt tétel");
        deleted.deleted = true;
        TestItem blockEight;
        blockEight.serial = 5;
        blockEight.line1 = QStringLiteral("8-as blokk");
        blockEight.type = 8;
        items << deleted << blockEight;
        addItems(items);
        // These items reuse serials 1 to 3 under the next DOKKOD and must not be picked, so the
        // selection also filters by DOKKOD.
        addItems(PrintTestBase::numbered(3), PrintTestBase::kDokkod + 1);

        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 3, 7));
        const QList<PageRow> rows = runRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().serials, (QList<QVariant>{3, 4, 5, 6, 7}));
        // Checks that the deleted item's text is absent from slot 2 and the type-8 item's text is
        // absent from slot 1, which are the slots their serials would take.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9 WHERE BK9_01S02 = '8-as blokk' "
                                             "OR BK9_02S02 = 'törölt tétel'")),
                 0);
    }

    // Before filling, old rows exist for this run's entry code, for the previous entry code and
    // for entry code 99. The fill must remove the first two sets and keep the rows of 99. Six
    // items give two pages. PrintVA89Clear then removes only this run's rows.
    void runRowsAreSelectedByEntryCode() {
        addForeignPage(PrintTestBase::kEntryCode, 1, QStringLiteral("régi futás"));
        addForeignPage(PrintTestBase::kPreviousEntryCode, 1, QStringLiteral("előző futás"));
        addForeignPage(99, 1, QStringLiteral("másik példány 1"));
        addForeignPage(99, 2, QStringLiteral("másik példány 2"));
        addItems(PrintTestBase::numbered(6));

        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 6));
        QCOMPARE(runRows().size(), 2);
        QCOMPARE(
            pageRows(QStringLiteral("BELEPKOD = %1").arg(PrintTestBase::kPreviousEntryCode)).size(),
            0);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9 WHERE BK9_01S02 = 'régi futás'")),
                 0);
        QCOMPARE(pageRows(QStringLiteral("BELEPKOD = 99")).size(), 2);

        QVERIFY(PrintVA89Clear(context()));
        QCOMPARE(runRows().size(), 0);
        QCOMPARE(pageRows(QStringLiteral("BELEPKOD = 99")).size(), 2);
    }

    // A DOKKOD of 0 or below yields the document message. A negative or missing first or last
    // serial yields the item message, with its text kept exactly as the code shows it.
    void fillRefusesInvalidArguments_data() {
        QTest::addColumn<int>("dokkod");
        QTest::addColumn<std::optional<int>>("first");
        QTest::addColumn<std::optional<int>>("last");
        QTest::addColumn<QString>("message");
        const QString code = QStringLiteral("Valótlan ttételkód...hívja a programozót!");
        QTest::newRow("no submission")
            << 0 << std::optional<int>(1) << std::optional<int>(5)
            << QStringLiteral("Valótlan dokumentum kód...hívja a programozót!");
        QTest::newRow("negative submission")
            << -3 << std::optional<int>(1) << std::optional<int>(5)
            << QStringLiteral("Valótlan dokumentum kód...hívja a programozót!");
        QTest::newRow("first -1") << 41 << std::optional<int>(-1) << std::optional<int>(5) << code;
        QTest::newRow("last negative")
            << 41 << std::optional<int>(1) << std::optional<int>(-2) << code;
        QTest::newRow("first missing")
            << 41 << std::optional<int>() << std::optional<int>(5) << code;
    }
    // The row left for this entry code must survive, which shows the arguments are checked before
    // VA8_9 is cleared.
    void fillRefusesInvalidArguments() {
        QFETCH(int, dokkod);
        QFETCH(std::optional<int>, first);
        QFETCH(std::optional<int>, last);
        QFETCH(QString, message);
        addForeignPage(PrintTestBase::kEntryCode, 1, QStringLiteral("megmarad"));
        QVERIFY(!PrintVA89Fill(context(), dokkod, first, last));
        // Exactly one message is shown, with the critical icon and the Figyelem title.
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(prompter().last().text, message);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        // Refused before anything was touched.
        QCOMPARE(runRows().size(), 1);
    }

    // Removing slot 2's date column makes writing the second item fail partway through the first
    // page. The failed fill must leave no rows for the entry code: neither the earlier row nor a
    // partly written page. It must also show a single message.
    void failedFillLeavesNoPageRows() {
        addForeignPage(PrintTestBase::kEntryCode, 1, QStringLiteral("régi futás"));
        addItems(PrintTestBase::numbered(7));
        {
            // A page table without the second slot's date: the second item cannot be written.
            Database db = data().lapok();
            db.execute(QStringLiteral("ALTER TABLE VA8_9 DROP COLUMN BK9_02S404"));
        }
        QVERIFY(!PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 7));
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral("Az adatok előkészítése nem sikerült!")});
        QCOMPARE(runRows().size(), 0);
    }

    // With the lapok file deleted, both Fill and Clear fail, each showing one message in call
    // order. The last message uses the critical icon and the Figyelem title.
    void failuresWithoutDataFile() {
        QVERIFY(QFile::remove(context().paths().lapokDb()));
        QVERIFY(!PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 5));
        QVERIFY(!PrintVA89Clear(context()));
        QCOMPARE(
            prompter().texts(),
            (QStringList{QStringLiteral("Az adatbázis megnyitása nem sikerült!"),
                         QStringLiteral("A <<VA8_9>> nyomtató file kiürítése nem sikerült!")}));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
    }

    // Codes 14, 31, 32 and 37 map to their own extensions. Code 35 and the unlisted code 0 fall
    // back to .rtf.
    void extensionFollowsFormatCode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("extension");
        QTest::newRow("word") << 14 << ".doc";
        QTest::newRow("pdf") << 31 << ".pdf";
        QTest::newRow("html") << 32 << ".html";
        QTest::newRow("xml") << 37 << ".xml";
        QTest::newRow("rtf of the dialog") << 35 << ".rtf";
        QTest::newRow("anything else") << 0 << ".rtf";
    }
    void extensionFollowsFormatCode() {
        QFETCH(int, code);
        QFETCH(QString, extension);
        QCOMPARE(PrintRunExtension(code), extension);
    }

    // When collated, the engine is called once per copy with one copy each. When uncollated, a
    // single call carries every copy. A copy count of 0 is treated as one call printing one copy.
    void runPasses_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("printedCopies");  // one entry per engine call
        QTest::newRow("three collated") << 3 << true << QList<int>{1, 1, 1};
        QTest::newRow("three uncollated") << 3 << false << QList<int>{3};
        QTest::newRow("zero counts as one") << 0 << true << QList<int>{1};
        QTest::newRow("one") << 1 << false << QList<int>{1};
    }
    // Twelve items make three pages, which matches expectedPages = 3. Every call must print the
    // VA8_9 report, with collate passed through and the rows filtered by the entry code through
    // the given prefix and key.
    void runPasses() {
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, printedCopies);
        putInPrintList();
        addItems(PrintTestBase::numbered(12));
        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 12));

        RecordingEngine engine;
        RecordingProgress progress;
        PrintRunRequest request;
        request.copies = copies;
        request.collate = collate;
        request.expectedPages = 3;
        QVERIFY(PrintListRun(context(), engine, request, &progress));

        QCOMPARE(engine.calls.size(), printedCopies.size());
        for (int i = 0; i < engine.calls.size(); ++i) {
            const RecordingEngine::Call& call = engine.calls.at(i);
            QVERIFY(call.print);
            QCOMPARE(call.copies, printedCopies.at(i));
            QCOMPARE(call.collate, collate);
            QCOMPARE(call.reportFile, folder().file(QStringLiteral("Report/VA8_9.rpt")));
            QCOMPARE(call.prefix, QStringLiteral("{VA8_9.BELEPKOD}="));
            QCOMPARE(call.key, std::optional<int>(PrintTestBase::kEntryCode));
        }
        // The status text and range follow expectedPages: the range is 0 to 3 and the last value
        // is 3. Both the bar and the status are hidden again when the run ends.
        QCOMPARE(progress.statuses.first(), QStringLiteral("0. - 3. TEÁOR lapok..."));
        QCOMPARE(progress.ranges.first(), qMakePair(0, 3));
        QCOMPARE(progress.values.last(), 3);
        QVERIFY(!progress.barVisible);
        QVERIFY(!progress.statusVisible);
        QVERIFY(prompter().shown.isEmpty());
    }

    // An export makes a single engine call whatever the copies and collate settings. The file name
    // is split at its last dot only, so the base name keeps its inner dots. The extension follows
    // format code 31. The run then confirms the full path with one message using the exclamation
    // icon.
    void exportRunsOncePerRequest() {
        putInPrintList();
        addItems(PrintTestBase::numbered(4));
        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 4));
        RecordingEngine engine;
        PrintRunRequest request;
        request.exporting = true;
        request.copies = 3;
        request.collate = true;
        request.formatCode = 31;
        request.exportFolder = QStringLiteral("/tmp/kimenet");
        request.exportFileName = QStringLiteral("NAV_cg26.12.12.pdf");
        QVERIFY(PrintListRun(context(), engine, request));
        QCOMPARE(engine.calls.size(), 1);
        QVERIFY(!engine.calls.first().print);
        QCOMPARE(engine.calls.first().folder, QStringLiteral("/tmp/kimenet"));
        QCOMPARE(engine.calls.first().extension, QStringLiteral(".pdf"));
        QCOMPARE(engine.calls.first().baseName, QStringLiteral("NAV_cg26.12.12"));
        QCOMPARE(prompter().texts(), QStringList{QStringLiteral(
                                         "Az export fájlt a(z) [/tmp/kimenet/NAV_cg26.12.12.pdf] "
                                         "eléréssel létrehoztam!")});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
    }

    // When the engine fails on the first of three collated copies, the run returns false after
    // that single call instead of trying the remaining copies. A failed export also returns false,
    // and neither failure shows a message.
    void failedReportEndsTheRun() {
        putInPrintList();
        addItems(PrintTestBase::numbered(3));
        QVERIFY(PrintVA89Fill(context(), PrintTestBase::kDokkod, 1, 3));
        RecordingEngine engine;
        engine.succeed = false;
        PrintRunRequest request;
        request.copies = 3;
        request.collate = true;
        QVERIFY(!PrintListRun(context(), engine, request));
        QCOMPARE(engine.calls.size(), 1);

        request.exporting = true;
        request.formatCode = 14;
        request.exportFolder = QStringLiteral("/tmp");
        request.exportFileName = QStringLiteral("a.doc");
        QVERIFY(!PrintListRun(context(), engine, request));
        QVERIFY(prompter().shown.isEmpty());
    }

    // When VA8_9 holds only another entry code's row, the run succeeds and never calls the engine.
    void runWithoutPageRowsCallsNoEngine() {
        putInPrintList();
        addForeignPage(99, 1, QStringLiteral("másik példány"));
        RecordingEngine engine;
        PrintRunRequest request;
        QVERIFY(PrintListRun(context(), engine, request));
        QVERIFY(engine.calls.isEmpty());
    }
};

// Builds main on a QCoreApplication without a GUI. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(PrintListsTest)
#include "tst_print_lists.moc"
