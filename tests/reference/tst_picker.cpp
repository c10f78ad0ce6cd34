// The master-data picker opened from a small caller window holding the fields
// the real callers have, on the delivered reference data.
#include "common/RawSql.h"
#include "common/TestBase.h"
#include "reference/ListView.h"
#include "reference/PickerLists.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "store/OpenDataFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <functional>

namespace {

using Fields = QMap<QString, QString>;

// Names of the line edits the caller window creates. Each starts out holding kUntouched, and
// state() and longestChoiceFitsTheCallersColumns walk this list to find what a look-up wrote.
const QStringList kTextFields{"BK9_01S01", "BK9_01S02", "BK9_01S03",    "BK9_01P2",
                              "BK9_03S01", "BK9_03S02", "BK9_03S03",    "HELYSEG",
                              "ALAIRO",    "IRODAIRSZ", "IRODAHELYSEG", "IRODAUTCA"};
// Names of the check boxes the caller window creates. state() reports each one as "igen" or "nem",
// so ticks and texts compare in one map.
const QStringList kTickFields{"BK9_01S04", "BK9_01S05"};
// The mark each text field starts with. A field that still holds it after a look-up was not
// written by the picker.
const QString kUntouched = QStringLiteral("(eredeti)");

// Where the callers store what the picker writes into their fields: the
// table and column of LAPOK.MDB.
const QMap<QString, std::pair<QString, QString>> kStoredIn{
    {"BK9_01S01", {"VA8_9Data", "BK9_01S01"}}, {"BK9_01S02", {"VA8_9Data", "BK9_01S02"}},
    {"BK9_01S03", {"VA8_9Data", "BK9_01S03"}}, {"BK9_03S01", {"VA8_9Data", "BK9_01S01"}},
    {"BK9_03S02", {"VA8_9Data", "BK9_01S02"}}, {"BK9_03S03", {"VA8_9Data", "BK9_01S03"}},
    {"HELYSEG", {"DOKUMENTUM", "HELYSEG"}},    {"ALAIRO", {"DOKUMENTUM", "ALAIRO"}},
    {"IRODAIRSZ", {"TJOGKEPV", "IRODAIRSZ"}},  {"IRODAHELYSEG", {"TJOGKEPV", "IRODAHELYSEG"}},
    {"IRODAUTCA", {"TJOGKEPV", "IRODAUTCA"}}};

// A window with the fields of every caller of the picker, each holding a mark
// so that a field the picker must not write can be told from one it wrote.
class CallerWindow : public QWidget {
  public:
    // Every field is created as a child of this window with the listed name, so findChild in
    // state() can reach it and the window deletes the fields with itself.
    CallerWindow() {
        setObjectName("frmHivo");
        for (const QString& name : kTextFields) {
            auto* edit = new QLineEdit(kUntouched, this);
            edit->setObjectName(name);
        }
        for (const QString& name : kTickFields) {
            // BK9_01S04 starts unchecked and BK9_01S05 starts checked. The stored-item row of
            // contexts expects "igen" and "nem", so both boxes must flip for that row to pass.
            auto* tick = new QCheckBox(this);
            tick->setObjectName(name);
            // Opposite to what the test rows carry, so that writing them shows.
            tick->setChecked(name == QLatin1String("BK9_01S05"));
        }
    }

    // Snapshot of every field keyed by name. Tick fields become "igen" or "nem", so a whole window
    // compares with one QCOMPARE against a Fields map.
    Fields state() const {
        Fields fields;
        for (const QString& name : kTextFields) fields[name] = findChild<QLineEdit*>(name)->text();
        for (const QString& name : kTickFields)
            fields[name] = findChild<QCheckBox*>(name)->isChecked() ? "igen" : "nem";
        return fields;
    }

    // Reads a freshly built window. The constructor always sets the same values, so this equals
    // caller_'s state before any look-up and serves as the baseline.
    static Fields initial() { return CallerWindow().state(); }
};

// What the picker showed while it was open.
struct Seen {
    // Object name of the picker's current list, or empty when it has none.
    QString list;
    // How many ListView children were visible; contexts expects exactly one.
    int visibleLists = 0;
    QString caption;
    QString label;
    // Texts of Text2 to Text5, in that order.
    QStringList details;
    QString search;
    // Column 0 of the current row of the current list, or empty when there is no list.
    QString selected;
    bool searchHasFocus = false;
};

}  // namespace

// Each test gets a new picker and caller window from setUp, on a scratch copy of the delivered
// data folder, and tearDown drops both.
class PickerTest : public TestBase {
    Q_OBJECT

  private:
    // Owned here; tearDown resets it before the caller window.
    std::unique_ptr<frmTORZSTEAORSZVAR> picker_;
    std::unique_ptr<CallerWindow> caller_;

    // Dereferences without a check, so it is only usable between setUp and tearDown.
    frmTORZSTEAORSZVAR& picker() { return *picker_; }

    // Collects what the open picker shows, reading every control by its object name, so the
    // assertions can run after the look-up has ended.
    Seen look() {
        Seen seen;
        const ListView* list = picker().currentList();
        seen.list = list != nullptr ? list->objectName() : QString();
        // Counts every ListView child that is visible, not only the current one, so a second
        // visible list would show up here.
        for (ListView* each : picker().findChildren<ListView*>())
            if (each->isVisible()) ++seen.visibleLists;
        seen.caption = picker().windowTitle();
        seen.label = control<QLabel>(picker(), "Label1")->text();
        for (const char* name : {"Text2", "Text3", "Text4", "Text5"})
            seen.details << control<QLineEdit>(picker(), name)->text();
        seen.search = control<QLineEdit>(picker(), "Text1")->text();
        seen.selected = list != nullptr ? list->text(list->currentRow(), 0) : "";
        // True only when the search box Text1 is the picker's focus widget.
        seen.searchHasFocus = picker().focusWidget() == control<QLineEdit>(picker(), "Text1");
        return seen;
    }

    // Runs one look-up; inside runs while the picker is open and must end it with
    // one of its buttons. Whatever happens, the picker is not left open.
    bool lookUp(const QString& lapTipKod, const QString& clickItem, const QString& fieldText,
                const std::function<void()>& inside, bool old = false) {
        // A zero-delay timer queues inside for the next pass of the event loop, which the comment
        // above places while the picker is open. inside is captured by value, so the std::function
        // outlives the caller's reference to it.
        QTimer::singleShot(0, this, [this, inside] {
            inside();
            // If inside did not end the picker, reject does, so lookUp returns and the test cannot
            // hang on an open window.
            if (picker().isVisible()) picker().reject();
        });
        // Returns the picker's own result; the tests treat true as "a row was chosen".
        return picker().lookUp(caller_.get(), lapTipKod, clickItem, fieldText, old);
    }

    // Types like the keyboard does, accented letters included (keyClicks takes ASCII only).
    void type(const QString& text) {
        // Each character goes to Text1 with the key code of its upper-case form and the character
        // itself as text. For example, 'ö' is sent as key 'Ö' with text "ö", so accented letters
        // reach the search box.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, control<QLineEdit>(picker(), "Text1"),
                                static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
    void press(Qt::Key key, int times = 1) {
        // Sends the key to the search box the given number of times; typingNarrowsTheList uses it
        // for Backspace.
        for (int i = 0; i < times; ++i) QTest::keyClick(control<QLineEdit>(picker(), "Text1"), key);
    }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(picker(), button), Qt::LeftButton);
    }
    // Scrolls first so the row's visual rectangle lies inside the viewport. It then clicks 5
    // pixels in from the left edge of the first cell, at the row's vertical centre.
    void clickRow(ListView* list, int row) {
        list->scrollToRow(row);
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 5, rect.center().y()));
    }

    // Adds three signatories to TJOGKEPV of the scratch copy. lookupListsLoadOncePerRun expects
    // only Kovács Péter and Minta Elek to be loaded, so the row with TOROLT true is the one left
    // out, whether or not AKTUALIS is set.
    void addSignatories() {
        Database db = openDataFile(context(), context().paths().lapokDb());
        const QString insert =
            "INSERT INTO TJOGKEPV (KEPVKOD, KEPVNEV, IRODAIRSZ, IRODAHELYSEG, IRODAUTCA, "
            "IRODAHAZSZAM, AKTUALIS, TOROLT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        // This is the row the typed "kov" reaches in the signatory rows of contexts.
        db.execute(insert, {1, "Kovács Péter", "6720", "Szeged", "Kárász utca", "5", true, false});
        db.execute(insert, {2, "Minta Elek", "8242", "Örvényes", "Fő utca", "12", false, false});
        db.execute(insert, {3, "Kiss Törölt", "1011", "Budapest", "Fő utca", "1", false, true});
    }

    // The company's stored items, as the items editor fills them for the picker.
    void fillItems() {
        // Fills the items list directly instead of loading it. The first column keeps its leading
        // spaces, and contexts expects "    2" to be written verbatim into BK9_01P2. The second
        // row's "True" and "False" flags match the expected "igen" and "nem" ticks.
        ListView* list = picker().listvTORLENDOUJ();
        list->setColumns({"«9/»", "TEÁOR", "Szöveg", "Szöveg", "Közhasznú", "Törölve"});
        list->addRow({"    1", "0111", "Gabonaféle (kivéve: rizs), hüvelyes növény, ",
                      "olajos mag termesztése", "False", "False"});
        list->addRow({"    2", "4711", "Élelmiszer jellegű bolti vegyes kiskereskedelem", " ",
                      "True", "False"});
        // Row 0 is current, so clicking row 1 in contexts changes the selection.
        list->setCurrentRow(0);
    }

    // Copies NETWORK/KMTCEGDB into a scratch folder and points the data folder at it before the
    // picker is built. Writes such as addSignatories then touch only the copy.
    void setUp() override {
        const QString dataFolder = folder().scratch("adat");
        QVERIFY(TestProgramFolder::copyTree(folder().file("NETWORK/KMTCEGDB"), dataFolder));
        context().paths().setDataFolder(dataFolder);
        picker_ = std::make_unique<frmTORZSTEAORSZVAR>(context());
        caller_ = std::make_unique<CallerWindow>();
    }

    // The picker goes first, while the caller window it may still refer to is alive.
    void tearDown() override {
        picker_.reset();
        caller_.reset();
    }

  private slots:
    // The lists take turns in one place, each chosen by its whole row; the
    // details of a row are only shown, and the buttons for changing the
    // lists stay off.
    void windowHasItsControls() {
        // All lists must sit in this one stacked widget, which is how only one of them shows at a
        // time.
        auto* stack = control<QStackedWidget>(picker(), "frameLists");
        QVERIFY(stack != nullptr);
        const QStringList names{"listvTEAOR",   "listvOLDTEAOR",  "listvFETEOR",
                                "listvHELYSEG", "listvELOKLISTA", "listvTORLENDOUJ",
                                "listvORSZAG",  "listvKozterulet"};
        for (const QString& name : names) {
            auto* list = control<ListView>(picker(), name);
            QVERIFY(list != nullptr);
            QCOMPARE(list->parentWidget(), stack);
            // The whole row takes focus and selection, not a single cell.
            QVERIFY(list->allColumnsShowFocus());
            QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        }
        // The detail boxes only display the current row.
        for (const char* name : {"Text2", "Text3", "Text4", "Text5"})
            QVERIFY(control<QLineEdit>(picker(), name)->isReadOnly());
        // The buttons for changing the lists must be disabled.
        QVERIFY(!control<QPushButton>(picker(), "cmdUj")->isEnabled());
        QVERIFY(!control<QPushButton>(picker(), "cmdModosit")->isEnabled());
    }

    // The longest entry of a delivered list, chosen, fits the columns the
    // caller stores it in: a place name longer than the submission's or the
    // office's place column, or a class name that does not split into the
    // item's two lines, would be cut or refused when stored.
    void longestChoiceFitsTheCallersColumns_data() {
        // The last two rows share the caller and picture and differ only in old, which picks the
        // 08 or 03 TEÁOR list.
        QTest::addColumn<QString>("lapTipKod");
        QTest::addColumn<QString>("clickItem");
        QTest::addColumn<bool>("old");
        QTest::newRow("submission window, place") << "UJDOKROGZIT"
                                                  << "Pict_1" << false;
        QTest::newRow("signatory window, place") << "TJOGKEPV"
                                                 << "Pict_1" << false;
        QTest::newRow("items editor, TEÁOR 08 code") << "VA8_9"
                                                     << "Pict9_01S01" << false;
        QTest::newRow("items editor, TEÁOR 03 code") << "VA8_9"
                                                     << "Pict9_01S01" << true;
    }

    // Loads every list and chooses the row whose cells, joined, are longest. It then checks every
    // field that was written against the declared width of the column kStoredIn gives for it.
    void longestChoiceFitsTheCallersColumns() {
        QFETCH(QString, lapTipKod);
        QFETCH(QString, clickItem);
        QFETCH(bool, old);
        QVERIFY(LoadLookupLists(context(), picker()));
        // Both TEÁOR lists are loaded, the current one first and then the old one, so either can
        // be opened.
        QVERIFY(LoadTeaorList(context(), picker(), false));
        QVERIFY(LoadTeaorList(context(), picker(), true));

        // Texts of the longest row so far; also shown in the failure message.
        QStringList longest;
        const bool chosen = lookUp(
            lapTipKod, clickItem, "",
            [&] {
                ListView* list = picker().currentList();
                int row = -1;
                // Strictly greater keeps the first of equally long rows. The empty start means the
                // first row with any text wins, and row stays -1 if no row has text.
                for (int each = 0; each < list->rowCount(); ++each)
                    if (list->rowTexts(each).join(QString()).size() >
                        longest.join(QString()).size()) {
                        row = each;
                        longest = list->rowTexts(each);
                    }
                list->setCurrentRow(row);
                click("Command1");
            },
            old);
        // On failure the chosen row's cells are printed joined by '|'.
        QVERIFY2(chosen, qPrintable(longest.join(u'|')));

        // Column types are read from the delivered file, not the scratch copy; only the table
        // layouts are needed.
        const QString lapok = folder().file("NETWORK/KMTCEGDB/LAPOK.MDB");
        const Fields before = CallerWindow::initial();
        const Fields after = caller_->state();
        int written = 0;
        for (const QString& name : kTextFields) {
            // Fields equal to the untouched baseline were not written and are skipped; only
            // written ones are counted and measured.
            if (after.value(name) == before.value(name)) continue;
            ++written;
            // Every written field needs a known table and column, otherwise the test fails naming
            // the field.
            QVERIFY2(kStoredIn.contains(name), qPrintable(name));
            const auto [table, column] = kStoredIn.value(name);
            // A width of 0 or less means no declared text width was found, which fails the next
            // check with the table and column named.
            const int width = declaredTextWidth(rawColumnTypes(lapok, table).value(column));
            QVERIFY2(width > 0, qPrintable(table + u'.' + column));
            // Length is counted in QString characters and may equal the width.
            QVERIFY2(after.value(name).size() <= width,
                     qPrintable(QStringLiteral("%1: \"%2\" hosszabb, mint %3.%4 (%5)")
                                    .arg(name, after.value(name), table, column)
                                    .arg(width)));
        }
        // At least one field must have been written, so a look-up that changed nothing cannot
        // pass.
        QVERIFY(written > 0);
    }

    // For mode "TEAOR" the two flags pick the list: both false gives listvTEAOR, old alone gives
    // listvOLDTEAOR, and both true gives listvFETEOR. The flags are false for every other mode.
    void aktualisListview_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("old");
        QTest::addColumn<bool>("elokLista");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::newRow("TEÁOR 08") << "TEAOR" << false << false << "listvTEAOR"
                                  << "Új TEÁOR törzs"
                                  << "TEÁOR szám és megnevezés";
        QTest::newRow("TEÁOR 03") << "TEAOR" << true << false << "listvOLDTEAOR"
                                  << "RÉGI TEÁOR törzs"
                                  << "TEÁOR szám és megnevezés";
        QTest::newRow("FETEOR") << "TEAOR" << true << true << "listvFETEOR"
                                << "FETEOR lista"
                                << "TEÁOR szám és megnevezés";
        QTest::newRow("places") << "HELYSEG" << false << false << "listvHELYSEG"
                                << "HELYSÉGEK törzs"
                                << "Irányítószám, Helység";
        QTest::newRow("pre-lists") << "ELOKLISTA" << false << false << "listvELOKLISTA"
                                   << "Előkészítő listák"
                                   << "Lista dátuma,Cég neve";
        QTest::newRow("items") << "TORLENDOUJ" << false << false << "listvTORLENDOUJ"
                               << "ÉRVÉNYBEN LÉVŐ TÉMAKÖRÖK"
                               << "Bírósági azonosító,Tartalom";
        QTest::newRow("countries") << "ORSZAG" << false << false << "listvORSZAG"
                                   << "ORSZÁGOK törzs"
                                   << "Betűjel és Ország név";
        QTest::newRow("public areas") << "KOZTERULET" << false << false << "listvKozterulet"
                                      << "KÖZTERÜLET törzs"
                                      << "Közterület neve";
    }

    // Calls AktualisListview directly, without a look-up. The details are filled with "régi"
    // first, so their clearing can be seen.
    void aktualisListview() {
        QFETCH(QString, mode);
        QFETCH(bool, old);
        QFETCH(bool, elokLista);
        QFETCH(QString, list);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        for (const char* name : {"Text2", "Text3", "Text4", "Text5"})
            control<QLineEdit>(picker(), name)->setText("régi");
        // The flags are public members and must be set before the call that reads them.
        picker().oldTeaor = old;
        picker().teaorElokLista = elokLista;
        picker().AktualisListview(mode);
        QCOMPARE(picker().currentList()->objectName(), list);
        QCOMPARE(picker().windowTitle(), caption);
        QCOMPARE(control<QLabel>(picker(), "Label1")->text(), label);
        for (const char* name : {"Text2", "Text3", "Text4", "Text5"})
            QCOMPARE(control<QLineEdit>(picker(), name)->text(), QString());
    }

    // Each row gives the caller, the clicked picture and old, then either typed text or a row to
    // click (-1 for none). It ends with what the opened picker must show, the details just before
    // choosing, and the fields the choice writes.
    void contexts_data() {
        QTest::addColumn<QString>("lapTipKod");
        QTest::addColumn<QString>("clickItem");
        QTest::addColumn<bool>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("clickedRow");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<Fields>("written");

        // Lower-case typing "örvé" still lands on Örvényes, so the search ignores case for
        // accented letters too.
        QTest::newRow("company window, place")
            << "CEGBEUJCEG"
            << "Pict_1" << false << "örvé" << -1 << "listvHELYSEG"
            << "HELYSÉGEK törzs"
            << "Irányítószám, Helység" << QStringList{"8242", "Örvényes", "", ""}
            << Fields{{"HELYSEG", "Örvényes"}};
        QTest::newRow("submission window, place")
            << "UJDOKROGZIT"
            << "Pict_1" << false << "TIHANY" << -1 << "listvHELYSEG"
            << "HELYSÉGEK törzs"
            << "Irányítószám, Helység" << QStringList{"8237", "Tihany", "", ""}
            << Fields{{"HELYSEG", "Tihany"}};
        // Choosing a signatory writes the name into ALAIRO and the signatory's place into HELYSEG.
        // The details show postcode, name, place and street.
        QTest::newRow("submission window, signatory")
            << "UJDOKROGZIT"
            << "Pict_KepvNev" << false << "kov" << -1 << "listvELOKLISTA"
            << "ALÁÍRÓK (KÉPVISELŐK)"
            << "Helység, név stb..." << QStringList{"6720", "Kovács Péter", "Szeged", "Kárász utca"}
            << Fields{{"ALAIRO", "Kovács Péter"}, {"HELYSEG", "Szeged"}};
        // Nothing typed; row 1 is clicked, the second of the two listed signatories.
        QTest::newRow("company window, signatory")
            << "CEGBEUJCEG"
            << "Pict_KepvNev" << false << "" << 1 << "listvELOKLISTA"
            << "ALÁÍRÓK (KÉPVISELŐK)"
            << "Helység, név stb..." << QStringList{"8242", "Minta Elek", "Örvényes", "Fő utca"}
            << Fields{{"ALAIRO", "Minta Elek"}, {"HELYSEG", "Örvényes"}};
        // From the signatory window a place writes both postcode and place name into the office
        // fields.
        QTest::newRow("signatory window, place")
            << "TJOGKEPV"
            << "Pict_1" << false << "tiha" << -1 << "listvHELYSEG"
            << "HELYSÉGEK törzs"
            << "Irányítószám, Helység" << QStringList{"8237", "Tihany", "", ""}
            << Fields{{"IRODAIRSZ", "8237"}, {"IRODAHELYSEG", "Tihany"}};
        // The second detail box joins the name's two parts with "_". The choice writes them split
        // at that mark: "Gabonaféle (kivéve: rizs), hüvelyes növény, " into BK9_01S02 and "olajos
        // mag termesztése" into BK9_01S03.
        QTest::newRow("items editor, TEÁOR 08 code")
            << "VA8_9"
            << "Pict9_01S01" << false << "gabonaféle" << -1 << "listvTEAOR"
            << "Új TEÁOR törzs"
            << "TEÁOR szám és megnevezés"
            << QStringList{"0111",
                           "Gabonaféle (kivéve: rizs), hüvelyes növény, _olajos mag "
                           "termesztése",
                           "", ""}
            << Fields{{"BK9_01S01", "0111"},
                      {"BK9_01S02", "Gabonaféle (kivéve: rizs), hüvelyes növény, "},
                      {"BK9_01S03", "olajos mag termesztése"}};
        // The same picture with old set opens the old list and splits its name the same way.
        QTest::newRow("items editor, TEÁOR 03 code")
            << "VA8_9"
            << "Pict9_01S01" << true << "farming of sheep" << -1 << "listvOLDTEAOR"
            << "RÉGI TEÁOR törzs"
            << "TEÁOR szám és megnevezés"
            << QStringList{"0122", "Farming of sheep, goats, horses, asses, mules and _hinnies", "",
                           ""}
            << Fields{{"BK9_01S01", "0122"},
                      {"BK9_01S02", "Farming of sheep, goats, horses, asses, mules and "},
                      {"BK9_01S03", "hinnies"}};
        // The picture of the third row writes the BK9_03 fields and leaves the BK9_01 ones
        // untouched.
        QTest::newRow("items editor, third row's code")
            << "VA8_9"
            << "Pict9_03S01" << false << "gabonaféle" << -1 << "listvTEAOR"
            << "Új TEÁOR törzs"
            << "TEÁOR szám és megnevezés"
            << QStringList{"0111",
                           "Gabonaféle (kivéve: rizs), hüvelyes növény, _olajos mag "
                           "termesztése",
                           "", ""}
            << Fields{{"BK9_03S01", "0111"},
                      {"BK9_03S02", "Gabonaféle (kivéve: rizs), hüvelyes növény, "},
                      {"BK9_03S03", "olajos mag termesztése"}};
        // A stored item fills all six fields of its row, the ticks included, from its columns as
        // they stand.
        QTest::newRow("items editor, stored item")
            << "VA8_9"
            << "Pict9_01" << false << "" << 1 << "listvTORLENDOUJ"
            << "ÉRVÉNYBEN LÉVŐ TÉMAKÖRÖK"
            << "Bírósági azonosító,Tartalom"
            << QStringList{"    2", "4711", "Élelmiszer jellegű bolti vegyes kiskereskedelem", " "}
            << Fields{{"BK9_01P2", "    2"},
                      {"BK9_01S01", "4711"},
                      {"BK9_01S02", "Élelmiszer jellegű bolti vegyes kiskereskedelem"},
                      {"BK9_01S03", " "},
                      {"BK9_01S04", "igen"},
                      {"BK9_01S05", "nem"}};
    }

    // Runs one look-up per data row, records what the picker shows on opening and just before
    // choosing, and then checks the picker's reset state and the caller's fields.
    void contexts() {
        QFETCH(QString, lapTipKod);
        QFETCH(QString, clickItem);
        QFETCH(bool, old);
        QFETCH(QString, typed);
        QFETCH(int, clickedRow);
        QFETCH(QString, list);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(QStringList, details);
        QFETCH(Fields, written);
        // Signatories must be in the data before LoadLookupLists reads them.
        addSignatories();
        QVERIFY(LoadLookupLists(context(), picker()));
        QVERIFY(LoadTeaorList(context(), picker(), false));
        QVERIFY(LoadTeaorList(context(), picker(), true));
        fillItems();

        Seen onOpening, beforeChoosing;
        const bool chosen = lookUp(
            lapTipKod, clickItem, "",
            [&] {
                onOpening = look();
                if (!typed.isEmpty()) type(typed);
                // The row is clicked in whatever list is current at that moment, after any typing.
                if (clickedRow >= 0) clickRow(picker().currentList(), clickedRow);
                beforeChoosing = look();
                click("Command1");
            },
            old);

        QCOMPARE(onOpening.list, list);
        QCOMPARE(onOpening.visibleLists, 1);
        QCOMPARE(onOpening.caption, caption);
        QCOMPARE(onOpening.label, label);
        QVERIFY(onOpening.searchHasFocus);
        QCOMPARE(beforeChoosing.details, details);
        QVERIFY(chosen);
        // After a choice, megsem is false, the picker is hidden, and the call fields and
        // findControll are cleared for the next look-up.
        QVERIFY(!picker().megsem);
        QVERIFY(picker().isHidden());
        QVERIFY(picker().callClickItem.isEmpty());
        QVERIFY(picker().callLapTipKod.isEmpty());
        QVERIFY(!picker().findControll);
        // A successful look-up gives no beep.
        QCOMPARE(prompter().beeps, 0);
        // Baseline with only the expected fields overwritten, so a write to any other field fails
        // the comparison.
        Fields expected = CallerWindow::initial();
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            expected[it.key()] = it.value();
        QCOMPARE(caller_->state(), expected);
    }

    // "bud" selects Budajenő. An unmatched "x" beeps once and is not kept, so the search stays
    // "bud". Two backspaces leave "b" on another B row, and emptying the box keeps that row and
    // its details.
    void typingNarrowsTheList() {
        QVERIFY(LoadLookupLists(context(), picker()));
        Seen afterBud, afterMiss, afterB, afterEmpty;
        int beepsAfterMiss = 0;
        lookUp("CEGBEUJCEG", "Pict_1", "", [&] {
            type("bud");
            afterBud = look();
            type("x");
            afterMiss = look();
            beepsAfterMiss = prompter().beeps;
            press(Qt::Key_Backspace, 2);
            afterB = look();
            press(Qt::Key_Backspace);
            afterEmpty = look();
            // Ends without a choice, so nothing is written to the caller.
            click("Command2");
        });
        QCOMPARE(afterBud.selected, QString("Budajenő"));
        QCOMPARE(afterBud.details, (QStringList{"2093", "Budajenő", "", ""}));
        QCOMPARE(beepsAfterMiss, 1);
        QCOMPARE(afterMiss.search, QString("bud"));
        QCOMPARE(afterMiss.selected, QString("Budajenő"));
        QCOMPARE(afterB.search, QString("b"));
        QVERIFY(afterB.selected.startsWith(u'B'));
        QVERIFY(afterB.selected != QLatin1String("Budajenő"));
        QCOMPARE(afterEmpty.search, QString());
        QCOMPARE(afterEmpty.selected, afterB.selected);
        QCOMPARE(afterEmpty.details, afterB.details);
        QCOMPARE(prompter().beeps, 1);
        // Narrowing and the miss show no message, only the single beep.
        QVERIFY(prompter().shown.isEmpty());
    }

    // The field text passed to lookUp becomes the search text and selects the matching row.
    void fieldTextStartsTheSearch() {
        QVERIFY(LoadLookupLists(context(), picker()));
        Seen matching, notMatching;
        lookUp("UJDOKROGZIT", "Pict_1", "Tihany", [&] {
            matching = look();
            click("Command2");
        });
        QCOMPARE(matching.search, QString("Tihany"));
        QCOMPARE(matching.selected, QString("Tihany"));
        QCOMPARE(matching.details, (QStringList{"8237", "Tihany", "", ""}));

        // A place that matches nothing opens with an empty search box on the row
        // that was selected before, and the start gives no beep.
        lookUp("UJDOKROGZIT", "Pict_1", "Xyzváros", [&] {
            notMatching = look();
            click("Command2");
        });
        QCOMPARE(notMatching.search, QString());
        // The picker is reused, so the row selected in the previous look-up is still current.
        QCOMPARE(notMatching.selected, QString("Tihany"));
        QCOMPARE(prompter().beeps, 0);
    }

    // The first look-up with "Buda" is cancelled; the second with the same start text must still
    // react to typing. Adding "p" gives "Budap" and selects Budapest.
    void sameStartTextStillSearchesAsTheUserTypes() {
        QVERIFY(LoadLookupLists(context(), picker()));
        lookUp("CEGBEUJCEG", "Pict_1", "Buda", [&] { click("Command2"); });
        Seen typed;
        lookUp("CEGBEUJCEG", "Pict_1", "Buda", [&] {
            type("p");
            typed = look();
            click("Command2");
        });
        QCOMPARE(typed.search, QString("Budap"));
        QCOMPARE(typed.selected, QString("Budapest"));
    }

    // However the window system hands the picker its focus, the start text is
    // not selected: the user's first key adds to it.
    void firstKeyAddsToTheStartText() {
        QVERIFY(LoadLookupLists(context(), picker()));
        Seen typed;
        lookUp("CEGBEUJCEG", "Pict_1", "Buda", [&] {
            // The short wait lets pending focus events arrive before the first key is sent.
            QTest::qWait(50);
            type("p");
            typed = look();
            click("Command2");
        });
        QCOMPARE(typed.search, QString("Budap"));
    }

    // Three ways to end the picker without a choice: the Command2 button, Escape, and closing the
    // window.
    void cancelLeavesTheCallerAlone_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Mégsem") << "Command2";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close";
    }

    void cancelLeavesTheCallerAlone() {
        QFETCH(QString, how);
        QVERIFY(LoadLookupLists(context(), picker()));
        // Row count before the look-up, compared after it ends.
        const int rows = picker().listvHELYSEG()->rowCount();
        const bool chosen = lookUp("CEGBEUJCEG", "Pict_1", "", [&] {
            type("tihany");
            if (how == QLatin1String("Command2"))
                click("Command2");
            else if (how == QLatin1String("Escape"))
                QTest::keyClick(&picker(), Qt::Key_Escape);
            else
                picker().close();
        });
        // Every cancel returns false, sets megsem, and clears the same state as a choice does.
        QVERIFY(!chosen);
        QVERIFY(picker().megsem);
        QVERIFY(picker().isHidden());
        QVERIFY(picker().callClickItem.isEmpty());
        QVERIFY(picker().callLapTipKod.isEmpty());
        QVERIFY(!picker().findControll);
        QCOMPARE(caller_->state(), CallerWindow::initial());
        // Hidden, not closed: the list keeps its rows for the next look-up.
        QCOMPARE(picker().listvHELYSEG()->rowCount(), rows);
    }

    // Without addSignatories the signatory list loads empty from the copied data. "Minta" then
    // finds nothing, the details stay empty, and pressing Command1 returns false with megsem set.
    void choosingFromAnEmptyListWritesNothing() {
        QVERIFY(LoadLookupLists(context(), picker()));
        QCOMPARE(picker().listvELOKLISTA()->rowCount(), 0);
        Seen seen;
        const bool chosen = lookUp("UJDOKROGZIT", "Pict_KepvNev", "Minta", [&] {
            seen = look();
            click("Command1");
        });
        QCOMPARE(seen.details, (QStringList{"", "", "", ""}));
        QVERIFY(!chosen);
        QVERIFY(picker().megsem);
        QCOMPARE(caller_->state(), CallerWindow::initial());
    }

    // Checks that the places list matches IRSZAM in the feteor data and the signatory list matches
    // TJOGKEPV. A second load then leaves filled lists alone and refills only an emptied one.
    void lookupListsLoadOncePerRun() {
        addSignatories();
        QVERIFY(LoadLookupLists(context(), picker()));
        ListView* places = picker().listvHELYSEG();
        ListView* signatories = picker().listvELOKLISTA();
        {
            Database db = openDataFile(context(), context().paths().feteorDb());
            QCOMPARE(places->rowCount(), db.openRecordset("IRSZAM").recordCount());
        }
        // The window lays its lists out before they are first shown, so the
        // columns get their parts of a real width.
        QVERIFY(places->width() > 300);
        // The first column gets three quarters of the list's width, rounded; for example, a width
        // of 400 gives 300.
        QCOMPARE(places->columnWidth(0), qRound(places->width() * 0.75));
        QCOMPARE(places->model()->headerData(0, Qt::Horizontal).toString(),
                 QString("«Helység neve»"));
        QCOMPARE(places->model()->headerData(1, Qt::Horizontal).toString(), QString("Irszám"));
        QCOMPARE(signatories->columnCount(), 5);
        const QStringList headers{"«Aláíró neve»", "Irszám", "Helység", "Utca", "Házszám"};
        for (int i = 0; i < headers.size(); ++i)
            QCOMPARE(signatories->model()->headerData(i, Qt::Horizontal).toString(), headers.at(i));
        QCOMPARE(signatories->rowCount(), 2);
        QCOMPARE(signatories->text(0, 0), QString("Kovács Péter"));
        // Row 1 is Minta Elek, whose column 4 holds the house number "12".
        QCOMPARE(signatories->text(1, 4), QString("12"));

        // Lists with rows are not loaded again; an empty one is.
        {
            Database db = openDataFile(context(), context().paths().lapokDb());
            // Kovács Péter is marked deleted in the data. The list already has rows, so the next
            // load keeps both until the list is emptied and read again.
            db.execute("UPDATE TJOGKEPV SET TOROLT = TRUE WHERE KEPVKOD = 1");
        }
        // One row is removed by hand; an unchanged count after the next load shows the list was
        // not read again.
        places->removeRow(0);
        const int placeRows = places->rowCount();
        QVERIFY(LoadLookupLists(context(), picker()));
        QCOMPARE(places->rowCount(), placeRows);
        QCOMPARE(signatories->rowCount(), 2);
        signatories->clearRows();
        QVERIFY(LoadLookupLists(context(), picker()));
        QCOMPARE(signatories->rowCount(), 1);
        QCOMPARE(signatories->text(0, 0), QString("Minta Elek"));
    }

    // With an empty data folder, LoadLookupLists must still succeed with places filled, no
    // signatories, and no message shown.
    void listsFillWithoutTheDataFolder() {
        // Before login there is no data folder: the place list still loads, the
        // signatory list stays empty and nobody is bothered with a message.
        context().paths().setDataFolder(QString());
        QVERIFY(LoadLookupLists(context(), picker()));
        QVERIFY(picker().listvHELYSEG()->rowCount() > 0);
        QCOMPARE(picker().listvELOKLISTA()->rowCount(), 0);
        QVERIFY(prompter().shown.isEmpty());
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(PickerTest)
#include "tst_picker.moc"
