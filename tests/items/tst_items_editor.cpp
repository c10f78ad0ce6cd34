// The TEÁOR items editor driven through its widgets on real data files: the
// list, the modes, the checks before a store, the look-ups, the stores and
// what the tables hold afterwards.
#include "ItemsTestBase.h"
#include "common/KeyTyping.h"
#include "common/RawSql.h"
#include "items/frmVA8_9.h"
#include "reference/ListView.h"
#include "reference/TeaorClassification.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/RegisterPrepare.h"
#include "register/frmCEGBEUJCEG.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The two description lines the look-up fills for code 0111.
const QString kLine0111 = QStringLiteral("Gabonaféle (kivéve: rizs), hüvelyes növény, ");
const QString kLine0111b = QStringLiteral("olajos mag termesztése");
// The first line that both the look-up and the picker fill for code 1200.
const QString kTobacco = QStringLiteral("Dohánytermék gyártása");
// Base colour of locked fields and of the locked list.
const QColor kLocked(192, 192, 192);

// Finds a line edit of the window by object name.
QLineEdit* field(const QWidget& window, const QString& name) {
    return control<QLineEdit>(window, name);
}

// displayText gives what the field shows, mask placeholders included, so an empty date field reads
// "____.__.__".
QString text(const QWidget& window, const QString& name) {
    return field(window, name)->displayText();
}

// Clicks the centre of any widget, buttons and radio buttons alike.
void click(const QWidget& window, const QString& name) {
    QTest::mouseClick(control<QWidget>(window, name), Qt::LeftButton);
}

// Return in a field; the editor answers it with look-ups and by moving focus.
void enter(QWidget* widget) {
    QTest::keyClick(widget, Qt::Key_Return);
}

QTreeWidget* list(const QWidget& window) {
    return control<QTreeWidget>(window, "listvTEAOR");
}

// One column of every top-level row, in list order.
QStringList columnTexts(const QWidget& window, int column) {
    QStringList texts;
    const QTreeWidget* items = list(window);
    for (int i = 0; i < items->topLevelItemCount(); ++i)
        texts << items->topLevelItem(i)->text(column);
    return texts;
}

// A real click at the centre of the row in the viewport, so the editor reacts as it would to a
// user's click.
void clickRow(const QWidget& window, int row) {
    QTreeWidget* items = list(window);
    const QRect rect = items->visualItemRect(items->topLevelItem(row));
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, rect.center());
}

// Object name of the focused child, empty when nothing has focus.
QString focusName(const QWidget& window) {
    const QWidget* focus = window.focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

// Entry mode as these tests read it: the store button enabled, the list and New disabled.
bool entering(const QWidget& window) {
    return control<QPushButton>(window, "cmdTAROL")->isEnabled() && !list(window)->isEnabled() &&
           !control<QPushButton>(window, "cmdNew")->isEnabled();
}

// Browse mode: the same three the other way round.
bool browsing(const QWidget& window) {
    return !control<QPushButton>(window, "cmdTAROL")->isEnabled() && list(window)->isEnabled() &&
           control<QPushButton>(window, "cmdNew")->isEnabled();
}

// Fills the entry fields of a new or changed item.
void fill(const QWidget& window, const QString& serial, const QString& code, const QString& year,
          const QString& line1, const QString& line2 = {}) {
    // setText sends no key presses, so no typing filter runs and the fields take exactly these
    // texts.
    field(window, "BK9_01P2")->setText(serial);
    field(window, "BK9_01S01")->setText(code);
    field(window, "BK9_01S06")->setText(year);
    field(window, "BK9_01S02")->setText(line1);
    field(window, "BK9_01S03")->setText(line2);
}

}  // namespace

class ItemsEditorTest : public ItemsTestBase {
    Q_OBJECT

  private:
    // Shows the editor for the given call and waits until it is active; returns null when it never
    // becomes active.
    std::unique_ptr<frmVA8_9> open(const ItemsEditorCall& call = ItemsTestBase::call()) {
        auto window = std::make_unique<frmVA8_9>(context(), call);
        window->show();
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

    // Undeleted item rows in VA8_9Data, whatever their submission.
    int liveItems() {
        return data().count(QStringLiteral("SELECT * FROM VA8_9Data WHERE TOROLT = FALSE"));
    }

  private slots:
    void opensWithItsListAndTheFirstItemShown() {
        // Five items: 12 with a second line, a withdrawn 3 of year 03, one with neither serial nor
        // code, a deleted 9, and one added with 6 in place of 5. The list shows only three of
        // them.
        addItem({12, "4511", "Személygépjármű-", false, "08", false, 9, 5, "kereskedelem"});
        addItem({3, "0111", kLine0111, true, "03"});
        addItem({0, "", "szám nélkül"});
        addItem({9, "0112", "törölt tétel", false, "08", true});
        addItem({1, "0112", "másik beadvány", false, "08", false, 9, 6});
        auto window = open();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("TEÁOR tételek rögzítése."));
        QTreeWidget* items = list(*window);
        QStringList headings;
        for (int c = 0; c < items->columnCount(); ++c) headings << items->headerItem()->text(c);
        // Thirteen headings, of which columns 7, 9 and 10 are hidden.
        QCOMPARE(headings,
                 (QStringList{"«Tsz.»", "TEÁOR", "Év", "Szöveg 1. sor", "Szöveg 2. sor", "Töröl",
                              "Főtev", ".", "Engedély", ".", ".", "Változás", "ID"}));
        for (int c = 0; c < items->columnCount(); ++c)
            QCOMPARE(items->isColumnHidden(c), c == 7 || c == 9 || c == 10);
        // Serials are right-justified to five characters and an empty serial shows as one blank.
        // The list is sorted by serial, so the empty one comes first. Only the withdrawn 3 has X
        // in column 5.
        QCOMPARE(columnTexts(*window, 0), (QStringList{" ", "    3", "   12"}));
        QCOMPARE(columnTexts(*window, 1), (QStringList{" ", "0111", "4511"}));
        QCOMPARE(columnTexts(*window, 5), (QStringList{" ", "X", " "}));
        QCOMPARE(columnTexts(*window, 11), (QStringList{"2026.01.15", "2026.01.15", "2026.01.15"}));
        QCOMPARE(control<QLabel>(*window, "lblTeaorTetel1")->text(), QStringLiteral("Tételek:"));
        // The count label shows the three listed items.
        QCOMPARE(control<QLabel>(*window, "lblTeaorTetel2")->text(), QStringLiteral("3"));

        // Browsing: the first item shown in locked grey fields.
        QVERIFY(browsing(*window));
        // Browse mode starts with focus on the list and the first row, the one without a serial,
        // in the fields.
        QCOMPARE(focusName(*window), QStringLiteral("listvTEAOR"));
        QCOMPARE(text(*window, "BK9_01P2"), QString());
        QCOMPARE(text(*window, "BK9_01S02"), QStringLiteral("szám nélkül"));
        // Every entry field is disabled and painted the locked colour.
        for (const char* name : {"BK9_01P2", "BK9_01S01", "BK9_01S06", "BK9_01S02", "BK9_01S03",
                                 "BK9_01S401", "BK9_01S404"}) {
            QVERIFY(!field(*window, name)->isEnabled());
            QCOMPARE(field(*window, name)->palette().color(QPalette::Base), kLocked);
        }
        // While browsing, the edition choice is hidden, the picker button is disabled, and the XML
        // button has a colour that entry mode replaces.
        QVERIFY(!control<QRadioButton>(*window, "Option1(1)")->isVisible());
        QVERIFY(!control<QWidget>(*window, "Pict9_01S01")->isEnabled());
        QCOMPARE(control<QPushButton>(*window, "cmdVB")->palette().color(QPalette::Button),
                 QColor(250, 185, 65));
        // The first import source is checked at the start.
        QVERIFY(control<QRadioButton>(*window, "optImport(1)")->isChecked());

        // Clicking row 2 loads item 12 together with its second line.
        clickRow(*window, 2);
        QCOMPARE(text(*window, "BK9_01P2"), QStringLiteral("12"));
        QCOMPARE(text(*window, "BK9_01S03"), QStringLiteral("kereskedelem"));
    }

    // Every entry field that holds a column of VA8_9Data takes what that column
    // of the delivered LAPOK.MDB holds: a text field exactly its width (a longer
    // text would be cut when stored, a shorter limit would refuse what the form
    // allows), a number field no more digits than its column's type can hold.
    // Every text column reaches the window, the ones it carries unseen too.
    void entryFieldsHoldWhatTheirColumnsHold() {
        // The column types of VA8_9Data as the delivered file declares them; an empty map means
        // the file gave nothing.
        const QMap<QString, QString> columns =
            rawColumnTypes(folder().file("NETWORK/KMTCEGDB/LAPOK.MDB"), "VA8_9Data");
        QVERIFY(!columns.isEmpty());
        // Largest value of each number column type.
        const QMap<QString, qint64> largestOf{{"SHORT", 32767}, {"LONG", 2147483647}};
        auto window = open();
        QVERIFY(window);
        QStringList checked;
        for (const QLineEdit* entry : window->findChildren<QLineEdit*>()) {
            const QString name = entry->objectName();
            // Only fields named after a column are checked.
            if (!columns.contains(name)) continue;
            checked << name;
            const QString type = columns.value(name);
            const QString seen = QStringLiteral("%1: %2 karakter, az oszlop %3")
                                     .arg(name)
                                     .arg(entry->maxLength())
                                     .arg(type);
            // A declared width means a text column, whose field must allow exactly that many
            // characters.
            if (const int width = declaredTextWidth(type); width > 0) {
                QVERIFY2(entry->maxLength() == width, qPrintable(seen));
                continue;
            }
            // Any other type must be one of the known number types.
            QVERIFY2(largestOf.contains(type), qPrintable(seen));
            // Builds the largest number the field lets in: maxLength nines, stopping once the
            // value passes the type's limit. A maxLength of 4 on SHORT gives 9999 and passes; 5
            // gives 99999 and fails. The early stop also keeps a large maxLength from overflowing
            // qint64.
            qint64 typed = 0;
            for (int digit = 0; digit < entry->maxLength() && typed <= largestOf.value(type);
                 ++digit)
                typed = typed * 10 + 9;
            QVERIFY2(typed <= largestOf.value(type), qPrintable(seen));
        }
        // Every text column must have been met above, so a text column without a field fails.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            if (declaredTextWidth(it.value()) > 0)
                QVERIFY2(checked.contains(it.key()), qPrintable(it.key()));
    }

    // What the window carries without showing it, and the frame of a long
    // operation, stay out of sight while browsing and while entering; the
    // change date starts untouched.
    void carriedValuesStayOutOfSight() {
        // Fields the window carries without showing them, plus the long-operation frame.
        const QStringList unseen{"BK9_01S05", "BK9_01S402", "BK9_01S403", "msbUresDate",
                                 "frameFETEORTOLT"};
        auto window = open();
        QVERIFY(window);
        // The change date starts as the empty mask.
        QCOMPARE(text(*window, "BK9_01S404"), QStringLiteral("____.__.__"));
        QVERIFY(browsing(*window));
        for (const QString& name : unseen)
            QVERIFY2(!control<QWidget>(*window, name)->isVisible(), qPrintable(name));
        // After New they stay hidden too.
        click(*window, "cmdNew");
        QVERIFY(entering(*window));
        for (const QString& name : unseen)
            QVERIFY2(!control<QWidget>(*window, name)->isVisible(), qPrintable(name));
    }

    void emptySubmissionRefusesWhatNeedsItems() {
        int printed = 0;
        int exported = 0;
        auto window = open();
        QVERIFY(window);
        // Counting hooks replace printing and export, so a refused click can be told apart from
        // one that went through.
        window->printItems = [&](frmVA8_9&) { ++printed; };
        window->exportXml = [&](frmVA8_9&) { ++exported; };
        QCOMPARE(list(*window)->topLevelItemCount(), 0);
        QCOMPARE(control<QLabel>(*window, "lblTeaorTetel2")->text(), QStringLiteral("0"));

        // Each button that has nothing to act on, with its refusal text and icon; only print uses
        // the exclamation icon.
        const QList<std::tuple<QString, QString, Msg::Icon>> refusals{
            {"cmdModosit", "Nincs módosítható tétel!", Msg::Icon::Critical},
            {"cmdTorol", "Nincs törölhető tétel!", Msg::Icon::Critical},
            {"cmdNyomtat", "Nincs nyomtatható tétel!", Msg::Icon::Exclamation},
            {"cmdVB",
             "Nincs a NAV felé exportálható TEÁOR tétel! Először vigye fel a TEÁOR változás "
             "tételeket! A 13T201T űrlap XML fájl nem állítható elő!",
             Msg::Icon::Critical}};
        for (const auto& [button, message, icon] : refusals) {
            // The prompter is cleared before each click, so texts() holds that click's message
            // alone.
            prompter().clear();
            click(*window, button);
            QCOMPARE(prompter().texts(), QStringList{message});
            QCOMPARE(prompter().last().icon, icon);
            QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
            QVERIFY(browsing(*window));
        }
        // None of the refused buttons reached its hook.
        QCOMPARE(printed + exported, 0);

        prompter().clear();
        // Renumbering with no items asks nothing and stays in browse mode.
        click(*window, "cmdUjraSorszam");
        QVERIFY(prompter().shown.isEmpty());
        QVERIFY(browsing(*window));

        // New proposes serial 1, year 08 and the default change date. It checks and shows the
        // first edition, puts focus on the code and locks the list, and the XML button loses its
        // browse colour.
        click(*window, "cmdNew");
        QVERIFY(entering(*window));
        QCOMPARE(text(*window, "BK9_01P2"), QStringLiteral("1"));
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("08"));
        QCOMPARE(text(*window, "BK9_01S404"), QStringLiteral("2026.12.12"));
        QVERIFY(control<QRadioButton>(*window, "Option1(1)")->isChecked());
        QVERIFY(control<QRadioButton>(*window, "Option1(1)")->isVisible());
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S01"));
        QCOMPARE(list(*window)->palette().color(QPalette::Base), kLocked);
        QVERIFY(control<QPushButton>(*window, "cmdVB")->palette().color(QPalette::Button) !=
                QColor(250, 185, 65));

        // Cancel returns to browse mode with empty fields and nothing stored.
        click(*window, "cmdMEGSEM");
        QVERIFY(browsing(*window));
        QCOMPARE(text(*window, "BK9_01P2"), QString());
        QCOMPARE(liveItems(), 0);
    }

    void buttonsOfLaterWorkReachTheirHooks() {
        addItem({1, "0111", kLine0111});
        QStringList calls;
        auto window = open();
        QVERIFY(window);
        // Each hook records a word, so the order of calls can be checked at the end.
        window->printItems = [&](frmVA8_9&) { calls << "nyomtat"; };
        window->exportXml = [&](frmVA8_9&) { calls << "xml"; };
        window->exportToClipboard = [&](frmVA8_9&) { calls << "vágólap"; };
        window->runWizard = [&](frmVA8_9&) { calls << "varázsló"; };
        window->importItems = [&](frmVA8_9&, frmVA8_9::ImportSource source) {
            calls << QStringLiteral("import %1").arg(int(source));
        };
        // Import runs with source 1, the one checked at the start, which "import 1" records.
        for (const char* button :
             {"cmdNyomtat", "cmdVB", "cmdKeloClip", "cmdVarazslo", "cmdImport"})
            click(*window, button);
        // The other-submission source needs no TEÁOR list: its buttons are
        // disabled in place, and nothing below them moves.
        const QRect wizardBefore = control<QWidget>(*window, "cmdVarazslo")->geometry();
        // Source 2 leaves both style buttons visible but disabled, and the wizard button stays
        // where it was.
        click(*window, "optImport(2)");
        QVERIFY(control<QWidget>(*window, "TEAOR_Style(0)")->isVisible());
        QVERIFY(!control<QWidget>(*window, "TEAOR_Style(0)")->isEnabled());
        QVERIFY(!control<QWidget>(*window, "TEAOR_Style(1)")->isEnabled());
        QCOMPARE(control<QWidget>(*window, "cmdVarazslo")->geometry(), wizardBefore);
        // Importing now passes source 2.
        click(*window, "cmdImport");
        // Choosing source 0 enables the style buttons again.
        click(*window, "optImport(0)");
        QVERIFY(control<QWidget>(*window, "TEAOR_Style(0)")->isEnabled());
        QCOMPARE(calls,
                 (QStringList{"nyomtat", "xml", "vágólap", "varázsló", "import 1", "import 2"}));
        QVERIFY(prompter().shown.isEmpty());

        // The chosen style button is yellow: style 0 at first, style 1 after its click, when style
        // 0 loses the colour.
        QCOMPARE(control<QPushButton>(*window, "TEAOR_Style(0)")->palette().color(QPalette::Button),
                 QColor(Qt::yellow));
        click(*window, "TEAOR_Style(1)");
        QVERIFY(window->oldTeaorStyle());
        QCOMPARE(control<QPushButton>(*window, "TEAOR_Style(1)")->palette().color(QPalette::Button),
                 QColor(Qt::yellow));
        QVERIFY(
            control<QPushButton>(*window, "TEAOR_Style(0)")->palette().color(QPalette::Button) !=
            QColor(Qt::yellow));
    }

    // Another submission's items bring their own years, so the master list
    // choice stays off while that source is chosen, also after an item was
    // entered and given up, which turns the browse buttons on again.
    void masterListChoiceStaysOffForAnotherSubmission() {
        // One item, so the browse buttons have something to act on.
        addItem({1, "0111", kLine0111});
        auto window = open();
        QVERIFY(window);
        // Source 2, then New: the style buttons stay disabled in entry mode. They also stay
        // disabled after Cancel, which enables optImport(2) again; only choosing source 1 turns
        // them back on.
        click(*window, "optImport(2)");
        click(*window, "cmdNew");
        QVERIFY(entering(*window));
        QVERIFY(!control<QWidget>(*window, "TEAOR_Style(0)")->isEnabled());
        click(*window, "cmdMEGSEM");
        QVERIFY(browsing(*window));
        QVERIFY(control<QWidget>(*window, "optImport(2)")->isEnabled());
        QVERIFY(!control<QWidget>(*window, "TEAOR_Style(0)")->isEnabled());
        QVERIFY(!control<QWidget>(*window, "TEAOR_Style(1)")->isEnabled());
        click(*window, "optImport(1)");
        QVERIFY(control<QWidget>(*window, "TEAOR_Style(0)")->isEnabled());
        QVERIFY(control<QWidget>(*window, "TEAOR_Style(1)")->isEnabled());
    }

    // The list uses the width it has: the description lines take what the other
    // columns leave.
    void listColumnsFillTheWidth() {
        // A description long enough to need column 3.
        addItem({3, "0112", "Rizstermesztés"});
        auto window = open();
        QVERIFY(window);
        QTreeWidget* items = list(*window);
        int used = 0;
        // Sums the widths of the shown columns.
        for (int column = 0; column < items->columnCount(); ++column)
            if (!items->isColumnHidden(column)) used += items->columnWidth(column);
        // Two pixels of slack are allowed between that sum and the viewport width.
        QVERIFY2(qAbs(items->viewport()->width() - used) <= 2,
                 qPrintable(QStringLiteral("%1 / %2").arg(used).arg(items->viewport()->width())));
        // The first description column takes more than a fifth of the width.
        QVERIFY(items->columnWidth(3) > items->viewport()->width() / 5);
    }

    // A change date that does not exist is never stored: it would reach the XML.
    void impossibleChangeDateIsRefused_data() {
        // A day past the end of the month, a thirteenth month, and a day 00.
        QTest::addColumn<QString>("date");
        QTest::newRow("február 30.") << "2026.02.30";
        QTest::newRow("13. hónap") << "2026.13.45";
        QTest::newRow("nulladik nap") << "2026.03.00";
    }

    void impossibleChangeDateIsRefused() {
        QFETCH(QString, date);
        auto window = open();
        QVERIFY(window);
        // The code is typed and looked up with Enter, so the description is filled and only the
        // date can be refused.
        click(*window, "cmdNew");
        typeText(field(*window, "BK9_01S01"), QStringLiteral("4511"));
        enter(field(*window, "BK9_01S01"));
        // setText puts the date in without typing it through the mask.
        field(*window, "BK9_01S404")->setText(date);
        // The store is refused with one message. Focus goes to the date field, entry mode stays,
        // and VA8_9Data stays empty.
        click(*window, "cmdTAROL");
        QCOMPARE(prompter().texts(),
                 QStringList{"A változás dátuma nem létező nap, kérjük, hogy javítsa: "
                             "évévévév.hóhó.napnap legyen!"});
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S404"));
        QVERIFY(entering(*window));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9Data")), 0);

        prompter().clear();
        // A leap day in a leap year is accepted and stored as typed.
        field(*window, "BK9_01S404")->setText(QStringLiteral("2024.02.29"));
        click(*window, "cmdTAROL");
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(data().value(QStringLiteral("SELECT BK9_01S404 FROM VA8_9Data")).toString(),
                 QStringLiteral("2024.02.29"));
    }

    void storingANewItemKeepsTheWindowReadyForTheNext() {
        // Existing serials 3 and 7.
        addItem({3, "0112", "Rizstermesztés"});
        addItem({7, "1200", kTobacco});
        auto window = open();
        QVERIFY(window);
        // New proposes 8, one above the highest serial.
        click(*window, "cmdNew");
        QCOMPARE(text(*window, "BK9_01P2"), QStringLiteral("8"));
        typeText(field(*window, "BK9_01S01"), QStringLiteral("4511"));
        enter(field(*window, "BK9_01S01"));
        field(*window, "BK9_01S404")->setText(QStringLiteral("2026.11.30"));
        // The store shows no message.
        click(*window, "cmdTAROL");
        QVERIFY(prompter().shown.isEmpty());

        // After a stored New the window stays in entry mode, ready for the next item. The serial
        // is 9, the code is empty, the year is 08, the change date is the one last stored, and the
        // withdrawn box is clear.
        QVERIFY(entering(*window));
        QCOMPARE(text(*window, "BK9_01P2"), QStringLiteral("9"));
        QCOMPARE(text(*window, "BK9_01S01"), QString());
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("08"));
        QCOMPARE(text(*window, "BK9_01S404"), QStringLiteral("2026.11.30"));
        QVERIFY(!control<QCheckBox>(*window, "BK9_01T")->isChecked());
        // The list gains item 8, the count reads 3, and the current row is the item just stored.
        QCOMPARE(columnTexts(*window, 0), (QStringList{"    3", "    7", "    8"}));
        QCOMPARE(control<QLabel>(*window, "lblTeaorTetel2")->text(), QStringLiteral("3"));
        QCOMPARE(list(*window)->currentItem()->text(1), QStringLiteral("4511"));
        // The stored row holds serial 8, the look-up's text as a single first line, and the typed
        // change date in all three date columns.
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT BK9_01P2 & '|' & BK9_01S02 & '|' & BK9_01S402 "
                                           "& '|' & BK9_01S403 & '|' & BK9_01S404 FROM VA8_9Data "
                                           "WHERE BK9_01S01 = '4511'"))
                     .toString(),
                 QStringLiteral("8|Személygépjármű-, könnyűgépjármű-kereskedelem|2026.11.30|"
                                "2026.11.30|2026.11.30"));
        // Column 12 shows the item's LAPTETKOD key.
        QCOMPARE(list(*window)->currentItem()->text(12),
                 data()
                     .value(QStringLiteral("SELECT LAPTETKOD FROM VA8_9Data WHERE BK9_01S01 = "
                                           "'4511'"))
                     .toString());

        // A second store with an empty year; the next serial is 10 and four items are live.
        fill(*window, "9", "9609", "", "M.n.s. egyéb személyi szolgáltatás");
        click(*window, "cmdTAROL");
        QCOMPARE(text(*window, "BK9_01P2"), QStringLiteral("10"));
        QCOMPARE(liveItems(), 4);
        // The first store made the sheet row; the second made none.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM LAPOK WHERE DOKKOD = 5 AND TIPUSKOD "
                                             "= 'VA8_9' AND TOROLT = FALSE AND PRINTSORSZAM = 1")),
                 1);
        // Both stores together made exactly one sheet row.
        QCOMPARE(sheetRows(), 1);
    }

    // Descriptions and the permit lose their hidden characters as they come
    // in, typed or pasted: the field shows what is stored, on the form too.
    void hiddenCharactersNeverEnterTheTexts() {
        auto window = open();
        QVERIFY(window);
        click(*window, "cmdNew");
        // Serial 4, no code and year 08; the texts arrive by paste.
        fill(*window, "4", "", "08", {});
        // Focuses the field and pastes with Ctrl+V from the clipboard, the path a user's paste
        // takes.
        const auto paste = [&](const char* name, const QString& text) {
            QLineEdit* edit = field(*window, name);
            edit->setFocus();
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        };
        paste("BK9_01S02", QStringLiteral("Saját \u202Eszöveg\u202C\u2066 első\u2069"));
        paste("BK9_01S03", QStringLiteral("\uFEFFmásodik\u200B sor\u2028"));
        paste("BK9_01S401", QStringLiteral("E-12\u200F/\u061C2026"));
        // The fields show only the visible characters.
        QCOMPARE(text(*window, "BK9_01S02"), QStringLiteral("Saját szöveg első"));
        QCOMPARE(text(*window, "BK9_01S03"), QStringLiteral("második sor"));
        QCOMPARE(text(*window, "BK9_01S401"), QStringLiteral("E-12/2026"));
        // The description is not in the list, so one question is asked, and Yes stores the item.
        prompter().answer(Msg::Answer::Yes);
        click(*window, "cmdTAROL");
        QCOMPARE(prompter().shown.size(), 1);
        // The question quotes the cleaned text.
        QVERIFY(
            prompter().last().text.startsWith(QStringLiteral("Ilyen TEÁOR tétel: [Saját "
                                                             "szöveg első]")));
        // The stored columns match what the fields showed.
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT BK9_01S02 & '|' & BK9_01S03 & '|' & BK9_01S401 "
                                           "FROM VA8_9Data"))
                     .toString(),
                 QStringLiteral("Saját szöveg első|második sor|E-12/2026"));
        // Clears the clipboard, so the pasted text does not reach later tests.
        QApplication::clipboard()->clear();
    }

    // The three number fields.
    void lettersInNumberFieldsBeepAndAreDropped_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("serial number") << "BK9_01P2";
        QTest::newRow("code") << "BK9_01S01";
        QTest::newRow("year") << "BK9_01S06";
    }
    void lettersInNumberFieldsBeepAndAreDropped() {
        QFETCH(QString, name);
        auto window = open();
        QVERIFY(window);
        click(*window, "cmdNew");
        QLineEdit* edit = field(*window, name);
        edit->setFocus();
        // The field is emptied first, so the typed keys make up the whole text.
        edit->clear();
        // "1a2" is typed key by key. The letter is dropped, leaving "12", with one warning and at
        // least one beep.
        typeText(edit, QStringLiteral("1a2"));
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(prompter().texts(), QStringList{"Csak számokat írhat ide!!!"});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QVERIFY(prompter().beeps >= 1);
    }

    void lookUpsFillCodeLinesAndYear() {
        auto window = open();
        QVERIFY(window);
        click(*window, "cmdNew");
        QLineEdit* code = field(*window, "BK9_01S01");
        // Code 0111 and Enter fill both lines and year 08, and move focus to the first line.
        typeText(code, QStringLiteral("0111"));
        enter(code);
        QCOMPARE(text(*window, "BK9_01S02"), kLine0111);
        QCOMPARE(text(*window, "BK9_01S03"), kLine0111b);
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("08"));
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S02"));

        // A code the list does not know empties the lines, the permit and the year.
        field(*window, "BK9_01S401")->setText(QStringLiteral("engedély"));
        // The permit was filled just above, so the next look-up can be seen to clear it.
        code->setFocus();
        code->clear();
        // An unknown code clears both lines, the permit and the year, while the change date stays.
        typeText(code, QStringLiteral("9998"));
        enter(code);
        QCOMPARE(text(*window, "BK9_01S02"), QString());
        QCOMPARE(text(*window, "BK9_01S03"), QString());
        QCOMPARE(text(*window, "BK9_01S401"), QString());
        QCOMPARE(text(*window, "BK9_01S06"), QString());
        QCOMPARE(text(*window, "BK9_01S404"), QStringLiteral("2026.12.12"));

        // A few letters of a description and Enter in the first line.
        QLineEdit* line1 = field(*window, "BK9_01S02");
        line1->setFocus();
        // A typed lower-case start finds the capitalised name, so the prefix search ignores case.
        // Enter fills code 4511 and year 08, clears the second line and moves focus to it.
        typeText(line1, QStringLiteral("személygépjármű-, k"));
        enter(line1);
        QCOMPARE(text(*window, "BK9_01S01"), QStringLiteral("4511"));
        QCOMPARE(text(*window, "BK9_01S02"),
                 QStringLiteral("Személygépjármű-, könnyűgépjármű-kereskedelem"));
        QCOMPARE(text(*window, "BK9_01S03"), QString());
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("08"));
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S03"));

        // The 2003 edition: its own list, the year "03".
        click(*window, "Option1(2)");
        // The second edition sets year 03 and looks codes up in its own list, which gives 0112 the
        // two lines checked here.
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("03"));
        code->setFocus();
        code->clear();
        typeText(code, QStringLiteral("0112"));
        enter(code);
        QCOMPARE(text(*window, "BK9_01S02"),
                 QStringLiteral("Growing of vegetables, horticultural specialities "));
        QCOMPARE(text(*window, "BK9_01S03"), QStringLiteral("and nursery products"));
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("03"));

        // Picking the 2008 edition again sets the year and clears the withdrawn box.
        control<QCheckBox>(*window, "BK9_01T")->setChecked(true);
        // Choosing the first edition again, with withdrawn ticked, sets year 08 and clears the
        // box.
        click(*window, "Option1(1)");
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("08"));
        QVERIFY(!control<QCheckBox>(*window, "BK9_01T")->isChecked());

        // Enter moves along the fields.
        enter(field(*window, "BK9_01S03"));
        // Enter moves focus S03 → S401 → S404 → P2 → S01. Enter on an empty code moves on to S02
        // with no look-up message.
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S401"));
        enter(field(*window, "BK9_01S401"));
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S404"));
        enter(field(*window, "BK9_01S404"));
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01P2"));
        enter(field(*window, "BK9_01P2"));
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S01"));
        code->clear();
        enter(code);
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S02"));
        QVERIFY(prompter().shown.isEmpty());
        // No message came during any of it, and the window is still in entry mode.
        QVERIFY(entering(*window));
    }

    void pickerLookUpWritesTheChosenClass() {
        auto window = open();
        QVERIFY(window);
        click(*window, "cmdNew");
        // A code is already present, so the pick can be seen to replace it.
        field(*window, "BK9_01S01")->setText(QStringLiteral("0111"));
        QString caption;
        // ModalDriver runs the step once the picker appears, while the picker is modal.
        ModalDriver choose;
        choose.then("frmTORZSTEAORSZVAR", [&](QWidget* picker) {
            caption = picker->windowTitle();
            // A name's start goes into Text1, then Command1 takes the class.
            typeText(control<QLineEdit>(picker, "Text1"), QStringLiteral("Dohánytermék gy"));
            click(*picker, "Command1");
        });
        // On failure, the driver's collected failures are printed.
        QVERIFY2(choose.run([&] { control<QAction>(*window, "mnuTORZS")->trigger(); }),
                 qPrintable(choose.failures.join(u'\n')));
        // The chosen class fills code 1200, the first line and year 08, and focus moves to the
        // first line.
        QCOMPARE(caption, QStringLiteral("Új TEÁOR törzs"));
        QCOMPARE(text(*window, "BK9_01S01"), QStringLiteral("1200"));
        QCOMPARE(text(*window, "BK9_01S02"), kTobacco);
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("08"));
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S02"));

        // Cancelled: the fields stay as they were.
        field(*window, "BK9_01S06")->clear();
        // Command2 closes the picker without a choice, so the code stays 1200 and the emptied year
        // stays empty.
        ModalDriver cancel;
        cancel.then("frmTORZSTEAORSZVAR", [](QWidget* picker) { click(*picker, "Command2"); });
        QVERIFY2(cancel.run([&] { control<QAction>(*window, "mnuTORZS")->trigger(); }),
                 qPrintable(cancel.failures.join(u'\n')));
        QCOMPARE(text(*window, "BK9_01S01"), QStringLiteral("1200"));
        QCOMPARE(text(*window, "BK9_01S06"), QString());
    }

    // Letters and Enter in the first line that begin no TEÁOR 08 name: the
    // picker offers what the word search finds for them.
    void unknownDescriptionOffersTheWordSearchClasses() {
        auto window = open();
        QVERIFY(window);
        click(*window, "cmdNew");
        QLineEdit* line1 = field(*window, "BK9_01S02");
        line1->setFocus();
        // A word that begins no name, so Enter cannot fill the fields at once.
        typeText(line1, QStringLiteral("szoftverfejlesztés"));
        QString caption;
        QStringList firstThree;
        QString matched;
        ModalDriver choose;
        choose.then("frmTORZSTEAORSZVAR", [&](QWidget* picker) {
            caption = picker->windowTitle();
            // The word-search list, whose column 2 holds the matched words.
            ListView* offered = control<ListView>(picker, "listvTEAORSZAVAK");
            QVERIFY(offered->isVisible());
            QCOMPARE(offered->model()->headerData(2, Qt::Horizontal).toString(),
                     QStringLiteral("Egyező szavak"));
            // Looks through at most three rows, and 6201 must be among them. When met, its row is
            // selected and its matched-words cell must equal its tooltip.
            for (int i = 0; i < std::min(3, offered->rowCount()); ++i) {
                firstThree << offered->text(i, 1);
                if (offered->text(i, 1) == QLatin1String("6201")) {
                    offered->setCurrentRow(i);
                    matched = offered->text(i, 2);
                    QCOMPARE(offered->model()
                                 ->data(offered->model()->index(i, 2), Qt::ToolTipRole)
                                 .toString(),
                             matched);
                }
            }
            // Selecting the row puts its code into Text2.
            QCOMPARE(control<QLineEdit>(picker, "Text2")->text(), QStringLiteral("6201"));
            click(*picker, "Command1");
        });
        QVERIFY2(choose.run([&] { enter(line1); }), qPrintable(choose.failures.join(u'\n')));
        // The picker's caption for word suggestions.
        QCOMPARE(caption, QStringLiteral("TEÁOR 08 javaslatok a leírás szavai szerint"));
        QVERIFY2(firstThree.contains(QStringLiteral("6201")), qPrintable(firstThree.join(u' ')));
        QVERIFY(matched.contains(QStringLiteral("szoftver")));
        // 6201 fills the code, its one-line name and year 08, clears the second line, and focus
        // moves to it.
        QCOMPARE(text(*window, "BK9_01S01"), QStringLiteral("6201"));
        QCOMPARE(text(*window, "BK9_01S02"), QStringLiteral("Számítógépes programozás"));
        QCOMPARE(text(*window, "BK9_01S03"), QString());
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("08"));
        QCOMPARE(focusName(*window), QStringLiteral("BK9_01S03"));

        // Cancelled: the fields stay as typed.
        QLineEdit* code = field(*window, "BK9_01S01");
        // Code and year are emptied, so a cancelled pick can be seen to fill nothing.
        code->clear();
        field(*window, "BK9_01S06")->clear();
        line1->setFocus();
        line1->setText(QStringLiteral("hajvágás"));
        ModalDriver cancel;
        cancel.then("frmTORZSTEAORSZVAR", [](QWidget* picker) { click(*picker, "Command2"); });
        QVERIFY2(cancel.run([&] { enter(line1); }), qPrintable(cancel.failures.join(u'\n')));
        // After the cancel, code and year stay empty and the line keeps the typed word.
        QCOMPARE(text(*window, "BK9_01S01"), QString());
        QCOMPARE(text(*window, "BK9_01S02"), QStringLiteral("hajvágás"));
        QCOMPARE(text(*window, "BK9_01S06"), QString());

        // The beginning of a name is still found at once, without the picker;
        // so is nothing for words no class holds; the 2003 list has no words.
        ModalDriver none;
        // A driver with no step for any window; on failure it prints the windows it saw.
        QVERIFY2(none.run([&] {
            line1->setFocus();
            line1->setText(QStringLiteral("fodrászat, sz"));
            enter(line1);
        }),
                 qPrintable(none.seen.join(u' ')));
        // The name's start found code 9602 directly.
        QCOMPARE(text(*window, "BK9_01S01"), QStringLiteral("9602"));
        ModalDriver nothing;
        // Neither an unmatched word nor a word search under the second edition opens a window, and
        // the code stays 9602.
        QVERIFY2(nothing.run([&] {
            line1->setFocus();
            line1->setText(QStringLiteral("xyzqwv"));
            enter(line1);
            click(*window, "Option1(2)");
            line1->setFocus();
            line1->setText(QStringLiteral("szoftverfejlesztés"));
            enter(line1);
        }),
                 qPrintable(nothing.seen.join(u' ')));
        QCOMPARE(text(*window, "BK9_01S01"), QStringLiteral("9602"));
        // No message was shown in the whole test.
        QVERIFY(prompter().shown.isEmpty());
    }

    void markBoxesExcludeEachOther() {
        auto window = open();
        QVERIFY(window);
        click(*window, "cmdNew");
        auto* main = control<QCheckBox>(*window, "BK9_01S04");
        auto* withdrawn = control<QCheckBox>(*window, "BK9_01T");
        // Ticking one of main activity and withdrawn clears the other, in both directions.
        main->click();
        QVERIFY(main->isChecked());
        withdrawn->click();
        QVERIFY(withdrawn->isChecked());
        QVERIFY(!main->isChecked());
        main->click();
        QVERIFY(main->isChecked());
        QVERIFY(!withdrawn->isChecked());
    }

    void clickingARowFollowsItsYearAndDate() {
        addItem({1, "0111", "régi tétel", false, "03"});
        const qint32 code = addItem({2, "0112", "visszavont", true, "08"});
        // Gives the withdrawn item its own change date.
        data().exec(QStringLiteral("UPDATE VA8_9Data SET BK9_01S404 = '2025.05.05' WHERE "
                                   "LAPTETKOD = ?"),
                    {code});
        auto window = open();
        QVERIFY(window);
        // The year 03 item selects the second edition, and the remembered date is the one addItem
        // stored with it.
        clickRow(*window, 0);
        QVERIFY(control<QRadioButton>(*window, "Option1(2)")->isChecked());
        QCOMPARE(window->rememberedDate(), QStringLiteral("2026.01.15"));
        // The withdrawn item ticks the box, selects the first edition and remembers its own change
        // date, which New then proposes.
        clickRow(*window, 1);
        QVERIFY(control<QCheckBox>(*window, "BK9_01T")->isChecked());
        QVERIFY(control<QRadioButton>(*window, "Option1(1)")->isChecked());
        QCOMPARE(window->rememberedDate(), QStringLiteral("2025.05.05"));
        click(*window, "cmdNew");
        QCOMPARE(text(*window, "BK9_01S404"), QStringLiteral("2025.05.05"));
    }

    // The checks of a new item before it is stored.
    void itemChecksBeforeStoring_data() {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("focus");

        // The question for a code that is neither four digits long nor empty.
        const QString shortCode = QStringLiteral(
            "A TEÁOR számok vagy 4 jegyűek, vagy a mező üresen hagyható!\nMégis tároljam a "
            "tételt?");
        const QList<int> yes{int(Msg::Answer::Yes)};
        const QList<int> no{int(Msg::Answer::No)};
        // 30000 is the largest serial accepted; 30001 is refused with focus on the serial, and an
        // empty serial is stored.
        QTest::newRow("30000 is stored")
            << "30000"
            << "1200"
            << "" << kTobacco << "" << QList<int>{} << QStringList{} << true << "BK9_01S01";
        QTest::newRow("30001 is refused")
            << "30001"
            << "1200"
            << "" << kTobacco << "" << QList<int>{}
            << QStringList{"A tételkód [9/...] mező nem lehet nagyobb 30 000-nél!"} << false
            << "BK9_01P2";
        QTest::newRow("empty serial number")
            << ""
            << "1200"
            << "" << kTobacco << "" << QList<int>{} << QStringList{} << true << "BK9_01S01";
        // A first line of blanks counts as empty and is refused, while a second line alone is
        // enough.
        QTest::newRow("no description")
            << "4"
            << "1200"
            << ""
            << "  "
            << " " << QList<int>{}
            << QStringList{"A TEÁOR megnevezés mező nem lehet üres, javítsa!"} << false
            << "BK9_01S02";
        QTest::newRow("only the second line")
            << "4"
            << ""
            << ""
            << ""
            << "saját szöveg" << QList<int>{} << QStringList{} << true << "BK9_01S01";
        // A two-digit code asks; Yes stores the item, No does not.
        QTest::newRow("short code, yes")
            << "4"
            << "12"
            << "08" << kTobacco << "" << yes << QStringList{shortCode} << true << "BK9_01S01";
        QTest::newRow("short code, no")
            << "4"
            << "12"
            << "08" << kTobacco << "" << no << QStringList{shortCode} << false << "BK9_01S01";
        QTest::newRow("empty code")
            << "4"
            << ""
            << "08" << kTobacco << "" << QList<int>{} << QStringList{} << true << "BK9_01S01";
        // An unknown code asks. An unknown first line asks with the text trimmed, although it is
        // stored untrimmed, as the row check below compares line1 as given.
        QTest::newRow("unknown code, no")
            << "4" << "9998" << "08" << kTobacco << "" << no
            << QStringList{"Ilyen TEÁOR szám: [9998] nincs a jelenlegi TEÁOR08 "
                           "jegyzékben!\nMégis tároljam a tételt?"}
            << false << "BK9_01S01";
        QTest::newRow("unknown text, yes")
            << "4" << "1200" << "08" << " Saját tevékenység " << "" << yes
            << QStringList{"Ilyen TEÁOR tétel: [Saját tevékenység] nincs a jelenlegi TEÁOR08 "
                           "jegyzékben!\nMégis tároljam a tételt?"}
            << true << "BK9_01S01";
        // With year 03 nothing is looked up, so 9998 with any text passes without a question.
        QTest::newRow("year 03 is not looked up")
            << "4"
            << "9998"
            << "03"
            << "Bármi"
            << "" << QList<int>{} << QStringList{} << true << "BK9_01S01";
        // A code pasted with a character no one sees is refused, not changed.
        const QString hidden = QStringLiteral(
            "A TEÁOR szám nem látható karaktert tartalmaz: [%1]\nKérjük, hogy törölje a mezőt, "
            "és írja be újra a számot!");
        // Each hidden character shows as <U+code> in the refusal and blocks the store, also under
        // year 03, without asking anything.
        QTest::newRow("control character in the code")
            << "4" << QStringLiteral("62\u00019") << "08" << kTobacco << "" << QList<int>{}
            << QStringList{hidden.arg("62<U+0001>9")} << false << "BK9_01S01";
        QTest::newRow("right-to-left override in the code")
            << "4" << QStringLiteral("\u202E120") << "08" << kTobacco << "" << QList<int>{}
            << QStringList{hidden.arg("<U+202E>120")} << false << "BK9_01S01";
        QTest::newRow("zero-width blank in the code, year 03")
            << "4" << QStringLiteral("12\u200B0") << "03" << kTobacco << "" << QList<int>{}
            << QStringList{hidden.arg("12<U+200B>0")} << false << "BK9_01S01";
    }
    void itemChecksBeforeStoring() {
        QFETCH(QString, serial);
        QFETCH(QString, code);
        QFETCH(QString, year);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, stored);
        QFETCH(QString, focus);
        // An existing serial 2, so a proposed new number is 3.
        addItem({2, "0112", "Rizstermesztés"});
        auto window = open();
        QVERIFY(window);
        click(*window, "cmdNew");
        fill(*window, serial, code, year, line1, line2);
        // Answers are queued for the questions in the order they come.
        for (const int answer : answers) prompter().answer(Msg::Answer(answer));
        click(*window, "cmdTAROL");

        QCOMPARE(prompter().texts(), messages);
        // Questions are YesNo with the question icon and No as default, every other message is
        // critical, and all have the same title.
        for (const Message& message : prompter().shown) {
            QCOMPARE(message.title, QStringLiteral("Figyelem"));
            if (message.buttons == Msg::Buttons::YesNo) {
                QCOMPARE(message.icon, Msg::Icon::Question);
                QCOMPARE(message.defaultAnswer, Msg::Answer::No);
            } else {
                QCOMPARE(message.icon, Msg::Icon::Critical);
            }
        }
        // Stored or not, the window stays in entry mode, with focus where the data set says.
        QVERIFY(entering(*window));
        QCOMPARE(focusName(*window), focus);
        // One row from the seed, two when this item was stored.
        QCOMPARE(liveItems(), stored ? 2 : 1);
        if (!stored) {
            // The entry stays open; a new item's number is proposed again.
            QCOMPARE(text(*window, "BK9_01S02"), line1);
            QCOMPARE(field(*window, "BK9_01S01")->text(), code);
            // Only a No to a question proposes the next number again.
            const QString proposed = answers.isEmpty() ? serial : QStringLiteral("3");
            // The serial is not checked after the description refusal.
            if (!messages.first().startsWith(QStringLiteral("A TEÁOR megnevezés")))
                QCOMPARE(text(*window, "BK9_01P2"), proposed);
            // No sheet row is made unless an item was stored.
            QCOMPARE(sheetRows(), 0);
            return;
        }
        // An empty year is stored as 08.
        const QString expectedYear = year.isEmpty() ? QStringLiteral("08") : year;
        // LAPTETKOD > 101 leaves out the seeded row. The line texts must be stored as given,
        // blanks included, and the serial as NumericValue reads it.
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT BK9_01P2 & '|' & BK9_01S01 & '|' & BK9_01S06 & "
                                           "'|' & BK9_01S02 & '|' & BK9_01S03 FROM VA8_9Data "
                                           "WHERE LAPTETKOD > 101"))
                     .toString(),
                 QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(NumericValue(serial))
                     .arg(code, expectedYear, line1, line2));
        // The list shows the serial right-justified to five characters, or a single blank when it
        // is empty.
        const QStringList serials = columnTexts(*window, 0);
        QCOMPARE(serials.contains(serial.isEmpty() ? QStringLiteral(" ")
                                                   : serial.rightJustified(5, u' ')),
                 true);
        // The stored item made the one sheet row.
        QCOMPARE(sheetRows(), 1);
    }

    // A second 1200 asks about the repeat, and a No stores nothing. A withdrawn twin is not asked
    // about, and neither is a change of the item itself.
    void repeatedActivityAsks_data() {
        QTest::addColumn<bool>("withdrawn");
        QTest::addColumn<bool>("changeItself");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("live");
        QTest::newRow("new, answered yes") << false << false << int(Msg::Answer::Yes) << true << 3;
        QTest::newRow("new, answered no") << false << false << int(Msg::Answer::No) << true << 2;
        QTest::newRow("withdrawn item") << true << false << int(Msg::Answer::No) << false << 3;
        QTest::newRow("changing the item itself")
            << false << true << int(Msg::Answer::No) << false << 2;
    }
    void repeatedActivityAsks() {
        QFETCH(bool, withdrawn);
        QFETCH(bool, changeItself);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(int, live);
        // Item 0111 with both lines, and 1200, withdrawn in one data set.
        addItem({1, "0111", kLine0111, false, "08", false, 9, 5, kLine0111b});
        addItem({2, "1200", kTobacco, withdrawn});
        auto window = open();
        QVERIFY(window);
        // Row 1 is the 1200 item, since serials 1 and 2 are listed in order.
        if (changeItself) {
            clickRow(*window, 1);
            click(*window, "cmdModosit");
            field(*window, "BK9_01S401")->setText(QStringLiteral("új engedély"));
        } else {
            click(*window, "cmdNew");
            fill(*window, "3", "1200", "08", kTobacco);
        }
        prompter().answer(Msg::Answer(answer));
        click(*window, "cmdTAROL");
        QCOMPARE(
            prompter().texts(),
            asked ? QStringList{"A 1200 TEÁOR már létezik! Mégis tárolni akarja?"} : QStringList{});
        // Two seeded items, plus one when the new item was stored; a change adds none.
        QCOMPARE(liveItems(), live);
        // After a No the window returns to browse mode with empty fields and makes no sheet row.
        if (asked && answer == int(Msg::Answer::No)) {
            QVERIFY(browsing(*window));
            QCOMPARE(text(*window, "BK9_01S02"), QString());
            QCOMPARE(sheetRows(), 0);
        }
        // A change of the item itself stores the new permit and returns to browse mode.
        if (changeItself) {
            QVERIFY(browsing(*window));
            QCOMPARE(data()
                         .value(QStringLiteral("SELECT BK9_01S401 FROM VA8_9Data WHERE "
                                               "BK9_01S01 = '1200'"))
                         .toString(),
                     QStringLiteral("új engedély"));
        }
        // A split first line ends in a blank: it repeats all the same.
        if (!changeItself && !withdrawn) {
            // Repeats with 0111, whose first line ends in a blank, split from its second line; the
            // question still comes.
            prompter().clear();
            click(*window, "cmdNew");
            fill(*window, "4", "0111", "08", kLine0111, kLine0111b);
            click(*window, "cmdTAROL");
            QCOMPARE(prompter().texts(),
                     QStringList{"A 0111 TEÁOR már létezik! Mégis tárolni akarja?"});
        }
    }

    void changeRewritesTheSelectedRow() {
        addItem({1, "0111", kLine0111, false, "08", false, 9, 5, kLine0111b});
        const qint32 code = addItem({2, "0112", "Rizstermesztés"});
        auto window = open();
        QVERIFY(window);
        // Row 1 is the 0112 item, serial 2.
        clickRow(*window, 1);
        click(*window, "cmdModosit");
        QVERIFY(entering(*window));
        QCOMPARE(text(*window, "BK9_01P2"), QStringLiteral("2"));
        // itemCode gives the key of the item being changed.
        QCOMPARE(window->itemCode(), code);
        // New serial 5, main activity ticked, and a new change date.
        field(*window, "BK9_01P2")->setText(QStringLiteral("5"));
        control<QCheckBox>(*window, "BK9_01S04")->click();
        field(*window, "BK9_01S404")->setText(QStringLiteral("2026.10.01"));
        click(*window, "cmdTAROL");
        QVERIFY(prompter().shown.isEmpty());
        // After the store the window is in browse mode with empty, locked fields. Row 1 shows 5, X
        // in column 6 and the new date in column 11.
        QVERIFY(browsing(*window));
        QCOMPARE(text(*window, "BK9_01P2"), QString());
        QVERIFY(!field(*window, "BK9_01P2")->isEnabled());
        QCOMPARE(list(*window)->topLevelItem(1)->text(0), QStringLiteral("    5"));
        QCOMPARE(list(*window)->topLevelItem(1)->text(6), QStringLiteral("X"));
        QCOMPARE(list(*window)->topLevelItem(1)->text(11), QStringLiteral("2026.10.01"));
        // Both tables hold 5, the window remembers the new date, and the change made the sheet
        // row.
        QCOMPARE(serialOf(code), qint64(5));
        QCOMPARE(indexSerialOf(code), qint64(5));
        QCOMPARE(window->rememberedDate(), QStringLiteral("2026.10.01"));
        QCOMPARE(sheetRows(), 1);
    }

    void deleteMarksTheItemAndKeepsTheSheet() {
        addItem({1, "0111", kLine0111});
        const qint32 code = addItem({2, "0112", "Rizstermesztés"});
        addItem({3, "1200", kTobacco});
        auto window = open();
        QVERIFY(window);
        clickRow(*window, 1);
        // The No comes first: the question has the program title, No as default and a beep, and
        // nothing is deleted.
        prompter().answer(Msg::Answer::No);
        click(*window, "cmdTorol");
        QCOMPARE(prompter().texts(), QStringList{"Biztos hogy kitörli a tételt?"});
        QCOMPARE(prompter().last().title, Messages::programTitle());
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
        QVERIFY(prompter().last().beep);
        // Even after a No the window is back in browse mode with empty fields.
        QVERIFY(browsing(*window));
        QCOMPARE(text(*window, "BK9_01S02"), QString());
        QCOMPARE(liveItems(), 3);

        prompter().clear();
        // Yes deletes row 1. The list shows 0111 and 1200, the row before the deleted one is
        // current, and the count reads 2.
        clickRow(*window, 1);
        prompter().answer(Msg::Answer::Yes);
        click(*window, "cmdTorol");
        QCOMPARE(prompter().texts(), QStringList{"Biztos hogy kitörli a tételt?"});
        QVERIFY(browsing(*window));
        QCOMPARE(text(*window, "BK9_01S02"), QString());
        QCOMPARE(columnTexts(*window, 1), (QStringList{"0111", "1200"}));
        QCOMPARE(list(*window)->currentItem()->text(1), QStringLiteral("0111"));
        QCOMPARE(control<QLabel>(*window, "lblTeaorTetel2")->text(), QStringLiteral("2"));
        // TOROLT is -1 in the item row and in the index row, and the sheet row stays.
        QCOMPARE(
            data()
                .value(QStringLiteral("SELECT TOROLT FROM VA8_9Data WHERE LAPTETKOD = ?"), {code})
                .toInt(),
            -1);
        QCOMPARE(data()
                     .indexValue(QStringLiteral("SELECT TOROLT FROM KMT_0012 WHERE LAPTETKOD = ?"),
                                 {code})
                     .toInt(),
                 -1);
        QCOMPARE(sheetRows(), 1);

        // Deleting the first row selects the row after it.
        clickRow(*window, 0);
        // Deletes the first row.
        prompter().answer(Msg::Answer::Yes);
        click(*window, "cmdTorol");
        // With the first row gone, 1200, which followed it, is current.
        QCOMPARE(list(*window)->currentItem()->text(1), QStringLiteral("1200"));
        QCOMPARE(sheetRows(), 1);
    }

    void missingIndexTableChangesNothing() {
        ItemsEditorCall call = ItemsTestBase::call();
        // The call names an index table the file lacks.
        call.cegKod = QStringLiteral("KMT_0099");
        auto window = open(call);
        QVERIFY(window);
        click(*window, "cmdNew");
        fill(*window, "1", "1200", "08", kTobacco);
        // The store is refused with a critical message and entry mode stays. No row, sheet row or
        // key is taken: both key rows still read "0/0".
        click(*window, "cmdTAROL");
        QCOMPARE(prompter().texts(), QStringList{"Hiányzik az KMT_0099 adattábla!!!"});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QVERIFY(entering(*window));
        QCOMPARE(liveItems(), 0);
        QCOMPARE(sheetRows(), 0);
        QCOMPARE(data().keyRow("VA8_9DATA"), QStringLiteral("0/0"));
        QCOMPARE(data().keyRow("LAPOK"), QStringLiteral("0/0"));
    }

    void failedListLoadClosesTheWindow() {
        // The item table is renamed, so loading the list fails.
        QVERIFY(rawExec(context().paths().lapokDb(), "ALTER TABLE VA8_9Data RENAME TO Mas"));
        frmVA8_9 window(context(), ItemsTestBase::call());
        window.show();
        // The failure message is already shown when show() returns.
        QCOMPARE(prompter().texts(), QStringList{"Az adatok betöltése nem sikerült!"});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        // QTRY_VERIFY waits until the window has hidden itself.
        QTRY_VERIFY(!window.isVisible());
    }

    void onlyTheBackButtonLeaves() {
        auto window = open();
        QVERIFY(window);
        // Escape and reject() both leave the window open.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        window->reject();
        QVERIFY(window->isVisible());
        bool companions = false;
        // The back button calls closeCompanions, hides the window and accepts it.
        window->closeCompanions = [&](frmVA8_9&) { companions = true; };
        click(*window, "cmdVissza");
        QVERIFY(!window->isVisible());
        QVERIFY(companions);
        QCOMPARE(window->result(), int(QDialog::Accepted));
    }

    // A new submission stored in the register window opens the editor for it.
    void registerWindowOpensTheEditorForTheNewSubmission() {
        // Sets the DOKUMENTUM key row so that the new submission gets key 6.
        data().exec(
            QStringLiteral("UPDATE KMTKODOK SET NEWKOD = 5, OLDKOD = 5 WHERE TABLENAME "
                           "= 'DOKUMENTUM'"));
        // The register works for the fixture's company with action 1 and target 3, the same values
        // RegisterPrepare receives.
        context().currentCegkod = ItemsTestBase::kCompany;
        context().registerAction = 1;
        context().registerTarget = 3;
        RegisterForm form;
        QVERIFY(RegisterPrepare(context(), 1, 3, form));
        frmCEGBEUJCEG window(context(), form);
        // The opener hook is built from the context, so the OK click opens frmVA8_9.
        window.openItemsEditor = ItemsEditorOpenerFor(context(), &window.picker(), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Answers Yes to the question the OK click asks.
        prompter().answer(Msg::Answer::Yes);
        QString opened;
        int dokkod = 0;
        ModalDriver editing;
        // Inside the editor the step records its call and stores one item. It then cancels the
        // next entry and leaves by the back button.
        editing.then<frmVA8_9>([&](frmVA8_9* editor) {
            opened = editor->callCegKod;
            dokkod = editor->callDokKod;
            click(*editor, "cmdNew");
            fill(*editor, "1", "1200", "08", kTobacco);
            click(*editor, "cmdTAROL");
            click(*editor, "cmdMEGSEM");
            click(*editor, "cmdVissza");
        });
        QVERIFY2(editing.run([&] { click(window, "cmdOK"); }),
                 qPrintable(editing.failures.join(u'\n')));
        // The editor got the fixture's index table and the new submission 6, the item is stored
        // under company 12 and submission 6, and the register window has closed.
        QCOMPARE(opened, QStringLiteral("KMT_0012"));
        QCOMPARE(dokkod, 6);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9Data WHERE DOKKOD = 6 AND "
                                             "CEGKOD = 12")),
                 1);
        QVERIFY(!window.isVisible());
    }

    // A register in TEÁOR'25 offers TEÁOR 25 and the TEÁOR 08 before it: new
    // items take '25 and are looked up in the new list, and an old item
    // shows as the older edition.
    void registerInTeaor25OffersAndStoresTeaor25() {
        // Switches the register to TEÁOR'25.
        QVERIFY(data().useClassification(TeaorClassification::Teaor25));
        addItem({3, "4932", "Taxis személyszállítás"});
        auto window = open();
        QVERIFY(window);
        // The editions and style buttons are labelled '25 first and '08 second; the & marks a Qt
        // mnemonic.
        QCOMPARE(control<QRadioButton>(*window, "Option1(1)")->text(), QStringLiteral("TEÁOR 25"));
        QCOMPARE(control<QRadioButton>(*window, "Option1(2)")->text(), QStringLiteral("TEÁOR 08"));
        QCOMPARE(control<QPushButton>(*window, "TEAOR_Style(0)")->text(),
                 QStringLiteral("TEÁOR '2&5"));
        QCOMPARE(control<QPushButton>(*window, "TEAOR_Style(1)")->text(),
                 QStringLiteral("TEÁOR '0&8"));

        // The existing item selects the second edition, '08.
        clickRow(*window, 0);
        QVERIFY(control<QRadioButton>(*window, "Option1(2)")->isChecked());

        click(*window, "cmdNew");
        // New proposes year 25, and the look-up of 4933 in the '25 list keeps it. Its two lines
        // joined give the class name.
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("25"));
        typeText(field(*window, "BK9_01S01"), QStringLiteral("4933"));
        enter(field(*window, "BK9_01S01"));
        QCOMPARE(text(*window, "BK9_01S06"), QStringLiteral("25"));
        QCOMPARE(text(*window, "BK9_01S02").trimmed() + u' ' + text(*window, "BK9_01S03").trimmed(),
                 QStringLiteral("Igény szerinti személyszállítási szolgáltatás gépjárművezetővel"));
        // Storing asks nothing and writes year 25.
        click(*window, "cmdTAROL");
        QVERIFY2(prompter().shown.isEmpty(), qPrintable(prompter().texts().join(u'\n')));
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT BK9_01S06 FROM VA8_9Data WHERE BK9_01S01 = "
                                           "'4933' AND TOROLT = FALSE"))
                     .toString(),
                 QStringLiteral("25"));
        // Cancels the entry that is still open.
        click(*window, "cmdMEGSEM");
    }

    // A code of the other classification is named as such in the check's
    // question; a code of neither gets the question alone.
    void codeOfTheOtherClassificationIsNamed_data() {
        // in25 picks the register's classification. The question names the other classification
        // only when the code belongs to it.
        QTest::addColumn<bool>("in25");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("question");
        const QString store = QStringLiteral("\nMégis tároljam a tételt?");
        QTest::newRow("'25 code in a '08 register")
            << false << "4933"
            << QStringLiteral(
                   "Ilyen TEÁOR szám: [4933] nincs a jelenlegi TEÁOR08 jegyzékben!\nEz "
                   "TEÁOR'25 szám, a nyilvántartás viszont TEÁOR'08 szerint dolgozik.") +
                   store;
        QTest::newRow("'08 code in a '25 register")
            << true << "6201"
            << QStringLiteral(
                   "Ilyen TEÁOR szám: [6201] nincs a jelenlegi TEÁOR25 jegyzékben!\nEz "
                   "TEÁOR'08 szám, a nyilvántartás viszont TEÁOR'25 szerint dolgozik.") +
                   store;
        QTest::newRow("a code of neither")
            << true << "9999"
            << QStringLiteral("Ilyen TEÁOR szám: [9999] nincs a jelenlegi TEÁOR25 jegyzékben!") +
                   store;
    }
    void codeOfTheOtherClassificationIsNamed() {
        QFETCH(bool, in25);
        QFETCH(QString, code);
        QFETCH(QString, question);
        if (in25) QVERIFY(data().useClassification(TeaorClassification::Teaor25));
        auto window = open();
        QVERIFY(window);
        click(*window, "cmdNew");
        // The description is the code's own in its classification, so that
        // only the code is questioned.
        fill(*window, "1", code, "", QStringLiteral("Számítógépes programozás"));
        // A No to the question, so nothing is stored.
        prompter().answer(Msg::Answer::No);
        click(*window, "cmdTAROL");
        // Only the first message is compared.
        QCOMPARE(prompter().texts().value(0), question);
        QCOMPARE(liveItems(), 0);
        click(*window, "cmdMEGSEM");
    }
};

QTEST_MAIN(ItemsEditorTest)
#include "tst_items_editor.moc"
