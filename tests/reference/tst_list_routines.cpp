// The list routines every window shares: filling a list view from a data file,
// the prefix quick search, the focus colouring and the TEÁOR text split.
#include "common/TestBase.h"
#include "reference/FillList.h"
#include "reference/HighlightActiveControl.h"
#include "reference/ListCollation.h"
#include "reference/ListDefinition.h"
#include "reference/ListFind.h"
#include "reference/ListView.h"
#include "reference/TeaorLists.h"
#include "reference/TeaorSplit.h"
#include "reference/TeaorTextFields.h"
#include "store/OpenDataFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Places in no particular order; the Hungarian alphabet puts "Ábrahámhegy" first
// and every "Cs…" after every other "C…", which a character-code sort does not.
const QList<QPair<QString, QString>> kPlaces = {{"8000", "Székesfehérvár"},
                                                {"1011", "Budapest"},
                                                {"2000", "Szentendre"},
                                                {"8200", "Veszprém"},
                                                {"6720", "Szeged"},
                                                {"8237", "Tihany"},
                                                {"3300", "Eger"},
                                                {"7100", "Szekszárd"},
                                                {"2092", "Budakeszi"},
                                                {"2040", "Budaörs"},
                                                {"8256", "Ábrahámhegy"},
                                                {"8220", "Balatonalmádi"},
                                                {"7843", "Cún"},
                                                {"8083", "Csákvár"},
                                                {"9725", "Cák"},
                                                {"9941", "Őriszentpéter"},
                                                {"8242", "Örvényes"},
                                                {"3600", "Ózd"},
                                                {"8900", "Zalaegerszeg"},
                                                {"2072", "Zsámbék"},
                                                {"5052", "Újszász"}};

// Collects the first-column texts in the order the view shows them, so the tests can compare whole
// orders before and after sorts, renames and removals.
QStringList firstColumn(const ListView& list) {
    QStringList texts;
    for (int i = 0; i < list.rowCount(); ++i) texts << list.text(i, 0);
    return texts;
}

QString currentText(const ListView& list) {
    return list.text(list.currentRow(), 0);
}

// Reads the caption through the model's header data; the tests expect the sorted column's caption
// wrapped in « » and every other caption plain.
QString caption(const ListView& list, int column) {
    return list.model()->headerData(column, Qt::Horizontal).toString();
}

// True only when there is a current row and the selection model also marks it, so a row that is
// current but not highlighted fails.
bool currentRowSelected(const ListView& list) {
    return list.currentRow() >= 0 && list.selectionModel()->isRowSelected(list.currentRow(), {});
}

// These three lists pair up by index: caption, share of the list width and table field; 0.75 and
// 0.1 of the 400-pixel list give 300 and 40 pixels.
const QStringList kPlaceCaptions{"Helység neve", "Irszám"};
const QList<double> kPlaceWidths{0.75, 0.1};
const QStringList kPlaceFields{"HELYSEGEK", "IRSZ"};

}  // namespace

// Fills ListView instances from a scratch data file built in setUp and checks what FillList,
// ListFind, the TEÁOR split and the focus colouring do to views and widgets, with the test
// prompter counting beeps and messages.
class ListRoutinesTest : public TestBase {
    Q_OBJECT

  private:
    // Path of the scratch data file that setUp creates and every FillList call here reads.
    QString data_;

    // The fixed width of 400 pixels is what the expected column widths are computed from, for
    // example 0.75 × 400 = 300.
    std::unique_ptr<ListView> newList() {
        auto list = std::make_unique<ListView>();
        list->resize(400, 300);
        return list;
    }

    // keepOrder 0 or 1 makes the view sort its rows, and -1 keeps the query's own order, as
    // keepOrderFlag checks.
    bool fillPlaces(ListView* list, const QString& sql = {}, int keepOrder = 0) {
        return FillList(context(), data_, "IRSZAM", list, kPlaceCaptions, kPlaceWidths,
                        kPlaceFields, sql, nullptr, keepOrder);
    }

    // Builds IRSZAM with kPlaces in no particular order, and TJOGKEPV with a NULL street, an empty
    // street and a row marked deleted, which the null and filter tests rely on.
    void setUp() override {
        data_ = folder().scratch("lists.mdb");
        Database::create(data_, context().settings().databasePassword);
        Database db = openDataFile(context(), data_);
        Transaction t(db);
        db.execute("CREATE TABLE IRSZAM (IRSZ TEXT (4), HELYSEGEK TEXT (60))");
        for (const auto& [code, place] : kPlaces)
            db.execute("INSERT INTO IRSZAM VALUES(?, ?)", {code, place});
        db.execute(
            "CREATE TABLE TJOGKEPV (KEPVKOD SHORT, KEPVNEV TEXT (50), IRODAUTCA TEXT (60), "
            "AKTUALIS BIT, TOROLT BIT)");
        // Row 1 has a NULL street, row 2 an empty one, and row 3 has TOROLT set so that a WHERE
        // TOROLT = FALSE query leaves it out.
        db.execute("INSERT INTO TJOGKEPV VALUES(1, 'Minta Elek', NULL, TRUE, FALSE)");
        db.execute("INSERT INTO TJOGKEPV VALUES(2, 'Kiss Anna', '', FALSE, FALSE)");
        db.execute("INSERT INTO TJOGKEPV VALUES(3, 'Törölt Tódor', 'Fő utca', FALSE, TRUE)");
        t.commit();
    }

  private slots:
    void fillsReportViewSortedTheHungarianWay() {
        auto list = newList();
        QVERIFY(fillPlaces(list.get()));
        QCOMPARE(list->columnCount(), 2);
        // Column 0 holds the sort indicator, so its caption gets the « » marks and the postal code
        // caption does not.
        QCOMPARE(caption(*list, 0), QString("«Helység neve»"));
        QCOMPARE(caption(*list, 1), QString("Irszám"));
        QVERIFY(!list->rootIsDecorated());
        QCOMPARE(list->rowCount(), kPlaces.size());
        QVERIFY(list->isSortingEnabled());
        QCOMPARE(list->header()->sortIndicatorSection(), 0);
        const QStringList order = firstColumn(*list);
        QCOMPARE(order.first(), QString("Ábrahámhegy"));
        // "Cs" is its own letter after "c", so "Cún" sorts before "Csákvár" even though a
        // character-code sort would put them the other way.
        QVERIFY(order.indexOf("Cún") < order.indexOf("Csákvár"));
        // "ö" and "ő" are letters after "o", so "Ózd" comes ahead of "Őriszentpéter".
        QVERIFY(order.indexOf("Ózd") < order.indexOf("Őriszentpéter"));
        QVERIFY(order.indexOf("Újszász") < order.indexOf("Zalaegerszeg"));
        QCOMPARE(order.last(), QString("Zsámbék"));
        // After a fill the first row is made current and selected, here the alphabetically first
        // place.
        QCOMPARE(currentText(*list), QString("Ábrahámhegy"));
        QVERIFY(currentRowSelected(*list));
        QCOMPARE(list->text(0, 1), QString("8256"));
        // A successful fill shows no message.
        QVERIFY(prompter().shown.isEmpty());
    }

    // Each row gives the width shares, the fields and the pixel widths FillList is expected to set
    // on the 400-pixel list; 0.5 gives 200 and 0.25 gives 100, and a single share for two fields
    // gives the whole width to each.
    void widthsFollowTheListWidth_data() {
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("parts of the width")
            << QList<double>{0.75, 0.1} << kPlaceFields << QList<int>{300, 40};
        QTest::newRow("zero shares the width")
            << QList<double>{0.5, 0} << kPlaceFields << QList<int>{200, 401};
        QTest::newRow("zero over three fields")
            << QList<double>{0, -1, 0.25} << QStringList{"HELYSEGEK", "IRSZ", "IRSZ"}
            << QList<int>{201, 201, 100};
        QTest::newRow("one width for all")
            << QList<double>{0.3} << kPlaceFields << QList<int>{400, 400};
    }

    // One caption is made per field because FillList rejects captions and fields of different
    // lengths.
    void widthsFollowTheListWidth() {
        QFETCH(QList<double>, widths);
        QFETCH(QStringList, fields);
        QFETCH(QList<int>, expected);
        QStringList captions;
        for (int i = 0; i < fields.size(); ++i) captions << QString("Oszlop %1").arg(i);
        auto list = newList();
        QVERIFY(FillList(context(), data_, "IRSZAM", list.get(), captions, widths, fields));
        QCOMPARE(list->columnCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i) QCOMPARE(list->columnWidth(i), expected.at(i));
    }

    // Only -1 keeps the query's order; both 0 and 1 sort by the first column.
    void keepOrderFlag_data() {
        QTest::addColumn<int>("keepOrder");
        QTest::addColumn<bool>("queryOrder");
        QTest::newRow("-1 keeps the query's order") << -1 << true;
        QTest::newRow("0 sorts") << 0 << false;
        QTest::newRow("1 sorts") << 1 << false;
    }

    // The query orders rows by postal code descending; that order survives only when keepOrder is
    // -1, and then the view's sorting stays off. In every case the first row is current.
    void keepOrderFlag() {
        QFETCH(int, keepOrder);
        QFETCH(bool, queryOrder);
        auto list = newList();
        QVERIFY(fillPlaces(list.get(), "SELECT * FROM IRSZAM ORDER BY IRSZ DESC", keepOrder));
        QStringList byCode;
        for (int i = 0; i < list->rowCount(); ++i) byCode << list->text(i, 1);
        QStringList descending = byCode;
        // The four-digit codes compare as strings the same way as numbers, so std::greater gives
        // the descending reference order.
        std::sort(descending.begin(), descending.end(), std::greater<>());
        QCOMPARE(byCode == descending, queryOrder);
        QCOMPARE(list->isSortingEnabled(), !queryOrder);
        QCOMPARE(list->currentRow(), 0);
    }

    // The filter drops "Törölt Tódor". Rows sort to Kiss Anna, Minta Elek, so Minta Elek's NULL
    // street is row 1 and shows as one blank, Kiss Anna's empty street stays empty, and the bit
    // column shows "True" or "False".
    void nullShowsAsOneBlankAndYesNoAsWords() {
        auto list = newList();
        QVERIFY(FillList(context(), data_, "TJOGKEPV", list.get(), {"Név", "Utca", "Alapért."},
                         {0.5, 0.3, 0.2}, {"KEPVNEV", "IRODAUTCA", "AKTUALIS"},
                         "SELECT * FROM TJOGKEPV WHERE TOROLT = FALSE;"));
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(firstColumn(*list), (QStringList{"Kiss Anna", "Minta Elek"}));
        QCOMPARE(list->text(1, 1), QString(" "));
        QCOMPARE(list->text(0, 1), QString(""));
        QCOMPARE(list->text(1, 2), QString("True"));
        QCOMPARE(list->text(0, 2), QString("False"));
    }

    // The empty field name removes the whole middle column, caption and width included, so
    // "Irszám" becomes column 1 with its 0.2 share, 0.2 × 400 = 80.
    void emptyFieldNamesAddNoColumn() {
        auto list = newList();
        QVERIFY(FillList(context(), data_, "IRSZAM", list.get(), {"Helység", "semmi", "Irszám"},
                         {0.5, 0.1, 0.2}, {"HELYSEGEK", "", "IRSZ"}));
        QCOMPARE(list->columnCount(), 2);
        QCOMPARE(caption(*list, 1), QString("Irszám"));
        QCOMPARE(list->columnWidth(1), 80);
        QCOMPARE(list->text(0, 1), QString("8256"));
    }

    // The bar is shown first so that its hiding proves FillList hid it; its maximum is one more
    // than the row count, 22 for 21 places, and its value stops at 21.
    void progressBarCountsTheRows() {
        auto list = newList();
        QProgressBar bar;
        bar.show();
        QVERIFY(FillList(context(), data_, "IRSZAM", list.get(), kPlaceCaptions, kPlaceWidths,
                         kPlaceFields, {}, &bar));
        QCOMPARE(bar.maximum(), kPlaces.size() + 1);
        QCOMPARE(bar.value(), kPlaces.size());
        QVERIFY(bar.isHidden());
    }

    // A fill is made first, so the later failure on a missing file is seen to clear earlier rows
    // and columns; it returns false and shows nothing.
    void missingFileLeavesAnEmptyList() {
        auto list = newList();
        QVERIFY(fillPlaces(list.get()));
        QVERIFY(!FillList(context(), folder().scratch("nincs.mdb"), "IRSZAM", list.get(),
                          kPlaceCaptions, kPlaceWidths, kPlaceFields));
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(list->columnCount(), 0);
        QVERIFY(prompter().shown.isEmpty());
    }

    // With no table name the old rows stay, while mismatched captions or an empty first field
    // clear the list; none of these shows a message.
    void badArgumentsFillNothing_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("keepsOldRows");
        QTest::newRow("no table") << "" << kPlaceCaptions << kPlaceFields << true;
        QTest::newRow("captions and fields differ")
            << "IRSZAM" << QStringList{"Helység"} << kPlaceFields << false;
        QTest::newRow("first field empty")
            << "IRSZAM" << kPlaceCaptions << QStringList{"", "IRSZ"} << false;
    }

    void badArgumentsFillNothing() {
        QFETCH(QString, table);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, fields);
        QFETCH(bool, keepsOldRows);
        auto list = newList();
        QVERIFY(fillPlaces(list.get()));
        QVERIFY(!FillList(context(), data_, table, list.get(), captions, kPlaceWidths, fields));
        QCOMPARE(list->rowCount() > 0, keepsOldRows);
        // A null list pointer must make FillList return false.
        QVERIFY(!FillList(context(), data_, "IRSZAM", nullptr, kPlaceCaptions, kPlaceWidths,
                          kPlaceFields));
        QVERIFY(prompter().shown.isEmpty());
    }

    // A table or field the engine does not know gives one critical message titled "Figyelem" whose
    // text starts with the table name, plus one beep.
    void engineFailureIsReported_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("no such table") << "NINCSILYEN" << kPlaceFields;
        QTest::newRow("no such field") << "IRSZAM" << QStringList{"HELYSEGEK", "NINCSMEZO"};
    }

    void engineFailureIsReported() {
        QFETCH(QString, table);
        QFETCH(QStringList, fields);
        auto list = newList();
        QVERIFY(
            !FillList(context(), data_, table, list.get(), kPlaceCaptions, kPlaceWidths, fields));
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY(prompter().last().text.startsWith(
            QString("A lista betöltése nem sikerült (%1)!\n").arg(table)));
        QCOMPARE(prompter().last().title, QString("Figyelem"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().beeps, 1);
    }

    // typed is the field's text, beepAndShorten asks for a beep and a shorter text on a miss,
    // column is the searched column, suppress turns the search off, and the last four columns are
    // the expected result, text, current place and beep count.
    void listFind_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("beepAndShorten");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("suppress");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("beeps");
        // The list starts with "Eger" selected.
        QTest::newRow("lower-case prefix") << "bud" << true << 0 << false << true << "bud"
                                           << "Budakeszi" << 0;
        QTest::newRow("accented capitals") << "ŐRI" << true << 0 << false << true << "ŐRI"
                                           << "Őriszentpéter" << 0;
        QTest::newRow("blanks around are trimmed")
            << " sze " << true << 0 << false << true << " sze "
            << "Szeged" << 0;
        // On a miss with beepAndShorten the text is trimmed and then loses its last letter, "budx"
        // to "bud" and "qq " to "q", and the current row stays on "Eger".
        QTest::newRow("miss drops the last letter")
            << "budx" << true << 0 << false << false << "bud"
            << "Eger" << 1;
        QTest::newRow("miss of one letter empties") << "q" << true << 0 << false << false << ""
                                                    << "Eger" << 1;
        QTest::newRow("miss trims before dropping") << "qq " << true << 0 << false << false << "q"
                                                    << "Eger" << 1;
        QTest::newRow("miss without beep keeps the text")
            << "budx" << false << 0 << false << false << "budx"
            << "Eger" << 0;
        // An empty text counts as found and moves nothing, while blanks alone are a miss without a
        // beep and keep their text.
        QTest::newRow("empty counts as found") << "" << true << 0 << false << true << ""
                                               << "Eger" << 0;
        QTest::newRow("blanks find nothing quietly")
            << "   " << true << 0 << false << false << "   "
            << "Eger" << 0;
        QTest::newRow("suppressed") << "zzz" << true << 0 << true << true << "zzz"
                                    << "Eger" << 0;
        // Codes beginning with 82 are 8200, 8220, 8237, 8242 and 8256; in postal code order 8200
        // comes first, so Veszprém is chosen.
        QTest::newRow("postal code column") << "82" << true << 1 << false << true << "82"
                                            << "Veszprém" << 0;
        QTest::newRow("postal code not in first column")
            << "Eger" << false << 1 << false << false << "Eger"
            << "Eger" << 0;
    }

    // Starts every row from "Eger" as current, then checks the returned flag, the field text, the
    // cursor, the selection and the beeps, and that the first-column order is back after the
    // search.
    void listFind() {
        QFETCH(QString, typed);
        QFETCH(bool, beepAndShorten);
        QFETCH(int, column);
        QFETCH(bool, suppress);
        QFETCH(bool, found);
        QFETCH(QString, textAfter);
        QFETCH(QString, selected);
        QFETCH(int, beeps);
        auto list = newList();
        QVERIFY(fillPlaces(list.get()));
        list->setCurrentRow(static_cast<int>(firstColumn(*list).indexOf("Eger")));
        const QStringList orderBefore = firstColumn(*list);
        QLineEdit field;
        field.setText(typed);
        QCOMPARE(
            ListFind(context().messages(), &field, list.get(), beepAndShorten, column, suppress),
            found);
        QCOMPARE(field.text(), textAfter);
        // The cursor is expected at the end of whatever text is left, so typing continues after
        // it.
        QCOMPARE(field.cursorPosition(), textAfter.size());
        QCOMPARE(currentText(*list), selected);
        QVERIFY(currentRowSelected(*list));
        QCOMPARE(prompter().beeps, beeps);
        QVERIFY(prompter().shown.isEmpty());
        // The list's own order is back, whatever column was searched.
        QVERIFY(list->isSortingEnabled());
        QCOMPARE(list->header()->sortIndicatorSection(), 0);
        QCOMPARE(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(firstColumn(*list), orderBefore);
    }

    // By the query's descending codes the first "Sz" name is Székesfehérvár (8000), but ListFind
    // takes the first match in the searched column's alphabetical order, Szeged, and leaves the
    // view unsorted.
    void listFindOnAnUnsortedList() {
        auto list = newList();
        QVERIFY(fillPlaces(list.get(), "SELECT * FROM IRSZAM ORDER BY IRSZ DESC", -1));
        QString text = "Sz";
        QVERIFY(ListFind(context().messages(), text, list.get(), true));
        // The first match in the search column's order, not the query's first match.
        QCOMPARE(currentText(*list), QString("Szeged"));
        QVERIFY(!list->isSortingEnabled());
    }

    // The overload taking a QString shortens the string itself on a miss, so a second call with
    // "Zalaegerszeg" succeeds; a null QLineEdit pointer is expected to return true.
    void listFindTextWithoutField() {
        auto list = newList();
        QVERIFY(fillPlaces(list.get()));
        QString text = "Zalaegerszegx";
        QVERIFY(!ListFind(context().messages(), text, list.get(), true));
        QCOMPARE(text, QString("Zalaegerszeg"));
        QVERIFY(ListFind(context().messages(), text, list.get(), true));
        QCOMPARE(currentText(*list), QString("Zalaegerszeg"));
        QLineEdit* noField = nullptr;
        QVERIFY(ListFind(context().messages(), noField, list.get(), true));
    }

    // The serials carry leading blanks; "1" must land on "    1" rather than "   10" or "   11",
    // and "11" on "   11", without a beep.
    void serialNumbersAreFoundWithoutTheirPadding() {
        auto list = newList();
        list->setColumns({"Sorszám", "TEÁOR"});
        for (const char* serial : {"    9", "   10", "   11", "    1"})
            list->addRow({serial, "0111"});
        QString text = "1";
        QVERIFY(ListFind(context().messages(), text, list.get(), true));
        QCOMPARE(currentText(*list), QString("    1"));
        text = "11";
        QVERIFY(ListFind(context().messages(), text, list.get(), true));
        QCOMPARE(currentText(*list), QString("   11"));
        QCOMPARE(prompter().beeps, 0);
    }

    // A row added to a sorted list goes to its alphabetical place: "h" comes before "n", so
    // "Ábrány" follows "Ábrahámhegy".
    void addedRowsKeepTheListOrder() {
        auto list = newList();
        QVERIFY(fillPlaces(list.get()));
        list->addRow({"Ábrány", "4000"});
        QCOMPARE(firstColumn(*list).mid(0, 2), (QStringList{"Ábrahámhegy", "Ábrány"}));
    }

    // Rows changed after the fill: a changed name moves its row to its place,
    // the current row goes along with every sort, and a list sorted by a
    // header click keeps that order for rows added while it was unsorted.
    void changedRowsKeepTheirPlaceAndTheCurrentRow() {
        // Renaming "Eger" to "Zsurló" moves the row to the end, since "Zsu" follows "Zsá", and the
        // current row follows it; sorting by code descending puts 9941 first, so removing row 0
        // removes Őriszentpéter.
        auto list = newList();
        QVERIFY(fillPlaces(list.get()));
        list->setCurrentRow(static_cast<int>(firstColumn(*list).indexOf("Eger")));
        list->setText(list->currentRow(), 0, "Zsurló");
        QCOMPARE(firstColumn(*list).last(), QString("Zsurló"));
        QCOMPARE(currentText(*list), QString("Zsurló"));
        QVERIFY(currentRowSelected(*list));
        list->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(list->text(0, 1), QString("9941"));
        QCOMPARE(currentText(*list), QString("Zsurló"));
        list->removeRow(0);
        QVERIFY(!firstColumn(*list).contains("Őriszentpéter"));
        QCOMPARE(list->rowCount(), kPlaces.size() - 1);

        // Unsorted, rows stay where they are added; sorting again sorts them.
        list->setSortingEnabled(false);
        list->sortRows(0, Qt::AscendingOrder);
        list->addRow({"Aba", "8127"});
        QCOMPARE(firstColumn(*list).last(), QString("Aba"));
        list->sortRows(0, Qt::AscendingOrder);
        QCOMPARE(firstColumn(*list).first(), QString("Aba"));
    }

    // Tick boxes: a click on a box ticks it, the ticks stay with their rows
    // through a sort, and rows without a box are never ticked.
    void tickBoxesStayWithTheirRows() {
        // Only Eger's row gets a tick box, and it must report the checkable flag before the click.
        auto list = newList();
        QVERIFY(fillPlaces(list.get()));
        const int eger = static_cast<int>(firstColumn(*list).indexOf("Eger"));
        list->rows().addTickBox(eger);
        QVERIFY(list->rows().hasTickBox(eger));
        QVERIFY(!list->rows().isTicked(eger));
        QVERIFY(list->model()->flags(list->model()->index(eger, 0)) & Qt::ItemIsUserCheckable);
        // A click on the box, where the style draws it.
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
        // Scrolling first keeps Eger's row in view, so the click at the centre of the check
        // indicator the style draws lands on it.
        list->scrollToRow(eger);
        QStyleOptionViewItem box;
        box.initFrom(list.get());
        box.rect = list->visualRect(list->model()->index(eger, 0));
        box.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect indicator =
            list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, list.get());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, indicator.center());
        QVERIFY(list->rows().isTicked(eger));
        // Row 0 is Ábrahámhegy, which has no box, so setting its check state is refused.
        QVERIFY(
            !list->model()->setData(list->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        // After sorting by postal code the only ticked row is still Eger, and a row without a box
        // reports no check state at all.
        list->sortByColumn(1, Qt::AscendingOrder);
        QStringList ticked;
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->rows().isTicked(row)) ticked << list->text(row, 0);
        QCOMPARE(ticked, QStringList{"Eger"});
        QCOMPARE(list->model()->data(list->model()->index(0, 0), Qt::CheckStateRole), QVariant());
    }

    // The delivered lists come in list order and are shown as sorted by their
    // first column without sorting; a row added later still finds its place.
    void deliveredListsComeInListOrder_data() {
        // Indexes the definitions array of the test below, in the same order.
        QTest::addColumn<int>("list");
        QTest::newRow("helységek") << 0;
        QTest::newRow("TEÁOR 08 név szerint") << 1;
        QTest::newRow("TEÁOR 03 név szerint") << 2;
        QTest::newRow("TEÁOR 08 kód szerint") << 3;
        QTest::newRow("átkulcsolás 03") << 4;
        QTest::newRow("átkulcsolás 08") << 5;
    }

    // Each delivered definition is marked inListOrder; the fill turns on sorting with the
    // indicator on column 0 but keeps the file's order, which the inOrder check confirms against
    // ListSortKey.
    void deliveredListsComeInListOrder() {
        QFETCH(int, list);
        const ProgramPaths& paths = context().paths();
        const ListDefinition definitions[] = {
            LookupLists::placeList(paths),           LookupLists::teaorList(paths, false),
            LookupLists::teaorList(paths, true),     TeaorLists::masterList(paths, false),
            TeaorLists::conversionList(paths, true), TeaorLists::conversionList(paths, false)};
        const ListDefinition& definition = definitions[list];
        QVERIFY(definition.inListOrder);
        auto view = newList();
        QVERIFY(FillList(context(), definition, view.get()));
        QVERIFY(view->isSortingEnabled());
        QCOMPARE(view->header()->sortIndicatorSection(), 0);
        // More than 400 rows shows the delivered file was read rather than an empty or test table.
        QVERIFY(view->rowCount() > 400);
        // Returns the first text whose sort key is below its predecessor's, or an empty string
        // when the whole column is in key order.
        const auto inOrder = [&view] {
            for (int i = 1; i < view->rowCount(); ++i)
                if (ListSortKey(view->text(i, 0)) < ListSortKey(view->text(i - 1, 0)))
                    return view->text(i, 0);
            return QString();
        };
        QCOMPARE(inOrder(), QString());
        const QString middle = view->text(view->rowCount() / 2, 0);
        // A name built from the middle row plus " új" must be inserted in its place and keep the
        // column in order.
        view->addRow({middle + QStringLiteral(" új"), "9999"});
        QCOMPARE(inOrder(), QString());
        // A header click sorts by the keys; back to the first column gives the same rows.
        const QStringList delivered = firstColumn(*view);
        view->sortByColumn(1, Qt::AscendingOrder);
        view->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(firstColumn(*view), delivered);
    }

    void splitTeaorText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("broken inside a word")
            << "Máshova nem sorolt egyéb szakmai, tudományos, műsz_aki tevékenység"
            << "Máshova nem sorolt egyéb szakmai, tudományos, műsz-"
            << "aki tevékenység";
        QTest::newRow("broken between words")
            << "Egyéb, máshova nem sorolt kiegészítő üzleti _szolgáltatás"
            << "Egyéb, máshova nem sorolt kiegészítő üzleti "
            << "szolgáltatás";
        QTest::newRow("short name on one line") << "Cukorgyártás"
                                                << "Cukorgyártás"
                                                << "";
        QTest::newRow("mark first") << "_Gyógyszergyártás"
                                    << ""
                                    << "Gyógyszergyártás";
    }

    void splitTeaorText() {
        QFETCH(QString, name);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        const std::optional<TeaorText> text = SplitTeaorText("7490", name);
        QVERIFY(text.has_value());
        QCOMPARE(text->code, QString("7490"));
        QCOMPARE(text->line1, line1);
        QCOMPARE(text->line2, line2);
        QLineEdit code, first, second;
        second.setText("régi");
        QVERIFY(SplitTeaorText("7490", name, &code, &first, &second));
        QCOMPARE(code.text(), QString("7490"));
        QCOMPARE(first.text(), line1);
        QCOMPARE(second.text(), line2);
    }

    // An empty name gives no split and leaves all three fields as they were.
    void splitOfAnEmptyNameChangesNothing() {
        QVERIFY(!SplitTeaorText("0111", "").has_value());
        QLineEdit code, first, second;
        code.setText("1234");
        first.setText("egy");
        second.setText("kettő");
        QVERIFY(!SplitTeaorText("0111", "", &code, &first, &second));
        QCOMPARE(code.text(), QString("1234"));
        QCOMPARE(first.text(), QString("egy"));
        QCOMPARE(second.text(), QString("kettő"));
    }

    // Builds a form of named controls and checks that the active one gets a light yellow base,
    // enabled and visible text, combo and list controls get olive, and disabled, hidden, tree,
    // button and tick box widgets keep an unset palette.
    void highlightColoursOnlyTheNamedControls() {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        const auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(name);
            layout->addWidget(w);
            return w;
        };
        auto* name = add(new QLineEdit, "txtNev");
        auto* disabled = add(new QLineEdit, "txtTiltott");
        disabled->setEnabled(false);
        auto* hidden = add(new QLineEdit, "txtRejtett");
        hidden->hide();
        auto* combo = add(new QComboBox, "cboValaszt");
        auto* disabledCombo = add(new QComboBox, "cboTiltott");
        disabledCombo->setEnabled(false);
        auto* box = add(new QListWidget, "lstLista");
        auto* list = add(new ListView, "listvLista");
        auto* tree = add(new QTreeWidget, "TreeView1");
        auto* button = add(new QPushButton("OK"), "cmdOK");
        auto* tick = add(new QCheckBox("Jelölés"), "chkJelol");
        // Clears any control the form remembers, so the first highlight call below is not skipped.
        ForgetActiveControl(&form);

        const QColor yellow(255, 255, 192), olive(128, 128, 0);
        const QColor windowText = QGuiApplication::palette().color(QPalette::Text);
        const QColor windowBack = QGuiApplication::palette().color(QPalette::Base);
        const auto base = [](QWidget* w) { return w->palette().color(QPalette::Base); };
        const auto text = [](QWidget* w) { return w->palette().color(QPalette::Text); };

        HighlightActiveControl(&form, name);
        QCOMPARE(base(name), yellow);
        QCOMPARE(text(name), windowText);
        for (QWidget* other : {combo, disabledCombo, box, list}) {
            QCOMPARE(base(other), olive);
            QCOMPARE(text(other), windowBack);
        }
        QCOMPARE(combo->palette().color(QPalette::Button), olive);
        // WA_SetPalette stays unset only if no palette was ever set on the widget, so these
        // controls were left alone.
        for (QWidget* other : {disabled, hidden, tree, button, tick})
            QVERIFY2(!other->testAttribute(Qt::WA_SetPalette), qPrintable(other->objectName()));
        // A list's header keeps the colours of the window.
        QCOMPARE(static_cast<ListView*>(list)->header()->palette().color(QPalette::Button),
                 QGuiApplication::palette().color(QPalette::Button));

        // Moving the highlight makes the list yellow and returns the earlier field to olive.
        HighlightActiveControl(&form, list);
        QCOMPARE(base(list), yellow);
        QCOMPARE(base(name), olive);

        // A tree view starts the colouring but takes no colour itself.
        HighlightActiveControl(&form, tree);
        QVERIFY(!tree->testAttribute(Qt::WA_SetPalette));
        QCOMPARE(base(list), olive);

        // Buttons and tick boxes do not start it.
        HighlightActiveControl(&form, button);
        QCOMPARE(base(list), olive);
        QVERIFY(!button->testAttribute(Qt::WA_SetPalette));

        // The remembered control is not coloured again until the window forgets it.
        HighlightActiveControl(&form, combo);
        combo->setPalette(QGuiApplication::palette());
        HighlightActiveControl(&form, combo);
        QCOMPARE(base(combo), windowBack);
        ForgetActiveControl(&form);
        HighlightActiveControl(&form, combo);
        QCOMPARE(base(combo), yellow);
    }

    // HighlightOnFocus makes focus changes drive the colouring, so moving the focus between two
    // fields swaps yellow and olive.
    void highlightFollowsTheFocus() {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* first = new QLineEdit;
        first->setObjectName("txtElso");
        auto* second = new QLineEdit;
        second->setObjectName("txtMasodik");
        layout->addWidget(first);
        layout->addWidget(second);
        HighlightOnFocus(&form);
        form.show();
        // The form must be the active window before setFocus takes effect, and QTRY_COMPARE waits
        // for the focus events to arrive.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        second->setFocus();
        QTRY_COMPARE(second->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(first->palette().color(QPalette::Base), QColor(128, 128, 0));
        first->setFocus();
        QTRY_COMPARE(first->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(second->palette().color(QPalette::Base), QColor(128, 128, 0));
    }
};

QTEST_MAIN(ListRoutinesTest)
#include "tst_list_routines.moc"
