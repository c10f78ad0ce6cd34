// The register entry windows and the calendar, driven through their widgets on
// real data files: frame arrangement, Enter order, hints, checks, stores,
// look-ups and the date picker.
#include "common/KeyTyping.h"
#include "common/TestBase.h"
#include "reference/ListView.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/RegisterPrepare.h"
#include "register/frmCEGBEUJCEG.h"
#include "register/frmNaptar.h"
#include "register/frmUjCegRogzit.h"
#include "register/frmUjDokrogzit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Drives the register entry windows, the calendar and the look-up picker through their widgets and
// keyboard, then checks what they show and what they store. TestBase supplies the data file
// (data()), the shared application context (context()), a message recorder that can be given
// answers (prompter()) and the clock. The setUp override seeds company 1 with submission 1 and
// sets the CEGEK and DOKUMENTUM next codes to 1; a new company or submission stored from that
// state gets code 2. Modal windows opened by a click are handled inside a ModalDriver handler,
// which runs while the modal window is up. The helpers in the anonymous namespace find controls by
// object name and act on whatever holds focus, so most checks go through the window's own focus
// handling.
const QColor kActive(255, 255, 192);
const QColor kGrey(0xC0, 0xC0, 0xC0);
const QString kWrongShape = QStringLiteral(
    "A dátum formátuma valószínűleg érvénytelen, kérjük, hogy javítsa: évévévév.hóhó.napnap "
    "legyen!");

// Looks the edit up by object name through control<>, so a renamed widget makes the lookup fail
// rather than test another field.
QLineEdit* field(QWidget& window, const QString& name) {
    return control<QLineEdit>(window, name);
}

// Reads displayText, the text as drawn, which under an input mask can differ from text(); the
// expected values therefore include mask separators such as the dots and dashes.
QString shown(QWidget& window, const QString& name) {
    return field(window, name)->displayText();
}

// Yields an empty name when nothing has focus, so a focus check then fails as a plain mismatch.
QString focusName(QWidget& window) {
    QWidget* focus = window.focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

// Sends the key to whichever widget holds focus, as a real keyboard would, so the window's own
// Enter handling decides where focus goes next.
void pressEnter(QWidget& window) {
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
}

// Enters a field and types into it as a keyboard would.
void typeInto(QLineEdit* edit, const QString& text) {
    // Focus comes first so the window's handling of entering a field runs before the keystrokes,
    // as when a user clicks into it.
    edit->setFocus();
    typeText(edit, text);
}

// Empties a field and types into it as a keyboard would.
void retype(QLineEdit* edit, const QString& text) {
    // Focus is left where it is; the caret goes to 0 because a masked field can keep its mask
    // characters after clear(), so typing "20261201" into txtDatum fills it from the start and
    // shows "2026.12.01".
    edit->clear();
    edit->setCursorPosition(0);
    typeText(edit, text);
}

void click(QWidget& window, const QString& button) {
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

}  // namespace

// Each private slot below is one test; slots ending in _data supply the rows that the slot of the
// same name reads with QFETCH.
class RegisterWindowsTest : public TestBase {
    Q_OBJECT

  public:
    RegisterWindowsTest() : TestBase(DataFolder::Own) {}

  private:
    // Adds one undeleted TJOGKEPV row whose postcode, street and house number are fixed; only the
    // code, name and place vary, and the look-ups copy the name into ALAIRO and the place into
    // HELYSEG.
    void addSignatory(int code, const QString& name, const QString& place) {
        data().exec(QStringLiteral("INSERT INTO TJOGKEPV (KEPVKOD, KEPVNEV, IRODAIRSZ, "
                                   "IRODAHELYSEG, IRODAUTCA, IRODAHAZSZAM, TOROLT) VALUES (?, ?, "
                                   "'1011', ?, 'Fő utca', '1', FALSE)"),
                    {code, name, place});
    }

    // A company window prepared the way the register browser prepares it.
    std::unique_ptr<frmCEGBEUJCEG> openRegisterWindow(int action, int target) {
        // The action and target are put into the context as well as passed to RegisterPrepare, so
        // anything that reads them from the context sees the same pair as the form.
        context().registerAction = action;
        context().registerTarget = target;
        RegisterForm form;
        // When RegisterPrepare refuses, the helper returns null, and each caller's QVERIFY(window)
        // fails there.
        if (!RegisterPrepare(context(), action, target, form)) return nullptr;
        auto window = std::make_unique<frmCEGBEUJCEG>(context(), form);
        window->show();
        // The focus and caret checks that follow need an active window; a window that never
        // activates yields null.
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

    // The day grid of a QCalendarWidget is its inner QTableView, where each Right arrow moves the
    // selection one day: four steps from 2013.03.01 reach 2013.03.05, and three from 2026.02.27
    // reach 2026.03.02 because February 2026 has 28 days.
    void selectDay(frmNaptar& calendar, int rightSteps) {
        auto* view = control<QCalendarWidget>(calendar, "MonthView1")->findChild<QTableView*>();
        QVERIFY(view);
        view->setFocus();
        for (int i = 0; i < rightSteps; ++i) QTest::keyClick(view, Qt::Key_Right);
    }

    // Company 1 carries an apostrophe in its name; submission 1 has name "első beadvány" and date
    // 2026.03.05, which the change rows later expect in the fields.
    void setUp() override {
        data().addCompany(1, QStringLiteral("Alfa 'A'"));
        data().addSubmission(1, 1, QStringLiteral("első beadvány"), QStringLiteral("2026.03.05"));
        data().setNextCode(QStringLiteral("CEGEK"), 1);
        data().setNextCode(QStringLiteral("DOKUMENTUM"), 1);
    }

  private slots:
    // Calendar

    void calendarReturnsTheChosenDay() {
        // calendarDate is the text the calendar starts from and writes its choice back into.
        context().calendarDate = QStringLiteral("2013.03.01");
        frmNaptar calendar(context());
        calendar.show();
        QVERIFY(QTest::qWaitForWindowActive(&calendar));
        auto* month = control<QCalendarWidget>(calendar, "MonthView1");
        QCOMPARE(month->selectedDate(), QDate(2013, 3, 1));
        // Focus starts on the choose button, so selectDay first moves it into the day grid.
        QCOMPARE(focusName(calendar), QStringLiteral("cmdKivalaszt"));
        selectDay(calendar, 4);
        click(calendar, "cmdKivalaszt");
        QCOMPARE(context().calendarDate, QStringLiteral("2013.03.05"));
        QCOMPARE(calendar.result(), int(QDialog::Accepted));
    }

    void calendarCancelKeepsTheDateAndStartsOnToday() {
        // A text that is no date makes the calendar open on the test clock's today; cancelling
        // leaves even this text untouched.
        context().calendarDate = QStringLiteral("nem dátum");
        frmNaptar calendar(context());
        calendar.show();
        QVERIFY(QTest::qWaitForWindowActive(&calendar));
        QCOMPARE(control<QCalendarWidget>(calendar, "MonthView1")->selectedDate(), clock().today());
        selectDay(calendar, 2);
        click(calendar, "cmdMegsem");
        QCOMPARE(context().calendarDate, QStringLiteral("nem dátum"));
    }

    void calendarButtonFillsTheDateField() {
        frmUjDokrogzit window(context());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // setText puts the date in without typing, and the calendar button seeds the calendar from
        // it, as the handler's first check shows.
        field(window, "txtDatum")->setText(QStringLiteral("2026.02.27"));
        // The handler runs once the calendar is up modally; run returns false and fills failures
        // if it never appears or a check inside fails.
        ModalDriver choose;
        choose.then<frmNaptar>([&](frmNaptar* calendar) {
            QCOMPARE(control<QCalendarWidget>(calendar, "MonthView1")->selectedDate(),
                     QDate(2026, 2, 27));
            selectDay(*calendar, 3);
            click(*calendar, "cmdKivalaszt");
        });
        QVERIFY2(choose.run([&] { click(window, "cmdGlob_KeloDate"); }),
                 qPrintable(choose.failures.join(u'\n')));
        // 2026.02.27 moved three days ahead gives 2026.03.02, and focus returns to the date field.
        QCOMPARE(shown(window, "txtDatum"), QStringLiteral("2026.03.02"));
        QCOMPARE(focusName(window), QStringLiteral("txtDatum"));
        QVERIFY(prompter().shown.isEmpty());

        // A text that is no date coming back is reported and not taken.
        ModalDriver cancel;
        // The handler puts an invalid date into calendarDate and then cancels; the window reads
        // the value back anyway, warns, and keeps its field.
        cancel.then("frmNaptar", [&](QWidget* calendar) {
            context().calendarDate = QStringLiteral("2026.13.45");
            click(*calendar, "cmdMegsem");
        });
        QVERIFY2(cancel.run([&] { click(window, "cmdGlob_KeloDate"); }),
                 qPrintable(cancel.failures.join(u'\n')));
        QCOMPARE(prompter().texts(), QStringList{"A jelenlegi dátum érvénytelen!"});
        QCOMPARE(prompter().last().title, QStringLiteral("FIGYELEM!"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(shown(window, "txtDatum"), QStringLiteral("2026.03.02"));
    }

    // frmCEGBEUJCEG

    void registerWindowArrangesItsFrames_data() {
        // The action is 1 for new and 2 for change; the targets 1, 2 and 3 match company,
        // submission for a submission and submission for a company, going by the row names.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("companyFrame");
        QTest::addColumn<bool>("submissionFrame");
        QTest::addColumn<QString>("submissionName");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("caret");

        // For a new company both blocks are open and the company name is empty, so the caret is at
        // 0; the submission block carries its defaults.
        QTest::newRow("új cég") << 1 << 1 << "Új cég és beadvány nyilvántartásba vétele" << true
                                << true << "TEÁOR változás"
                                << "2026.12.12"
                                << "txtCegnev" << 0;
        // caret 8 is the length of "Alfa 'A'", so focus lands with the caret after the loaded
        // name.
        QTest::newRow("cég módosítása")
            << 2 << 1 << "Cég nyilvántartási adatok módosítása" << true << false << "első beadvány"
            << "2026.03.05"
            << "txtCegnev" << 8;
        // caret 14 is the length of "TEÁOR változás", the default submission name, and only the
        // submission block is open.
        QTest::newRow("új beadvány beadványhoz")
            << 1 << 2 << "Új beadvány nyilvántartásba vétele" << false << true << "TEÁOR változás"
            << "2026.12.12"
            << "txtDokument" << 14;
        QTest::newRow("új beadvány céghez")
            << 1 << 3 << "Új beadvány nyilvántartásba vétele" << false << true << "TEÁOR változás"
            << "2026.12.12"
            << "txtDokument" << 14;
        // caret 13 is the length of "első beadvány", the stored name of submission 1.
        QTest::newRow("beadvány módosítása")
            << 2 << 2 << "Dokumentum nyilvántartási adatok módosítása" << false << true
            << "első beadvány"
            << "2026.03.05"
            << "txtDokument" << 13;
    }
    void registerWindowArrangesItsFrames() {
        QFETCH(int, action);
        QFETCH(int, target);
        QFETCH(QString, caption);
        QFETCH(bool, companyFrame);
        QFETCH(bool, submissionFrame);
        QFETCH(QString, submissionName);
        QFETCH(QString, date);
        QFETCH(QString, focus);
        QFETCH(int, caret);
        // Both current codes point at the seeded rows, which the change and new-submission rows
        // load from.
        context().currentCegkod = 1;
        context().currentDokkod = 1;
        auto window = openRegisterWindow(action, target);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), caption);
        // The title bar has no close button, so cmdVissza and cmdOK are the only ways out.
        QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
        // Each block's frame, its fields, its buttons and its notes are enabled or shown together;
        // the loops check every one against the row's flags.
        QCOMPARE(control<QGroupBox>(*window, "frameCeg")->isEnabled(), companyFrame);
        QCOMPARE(control<QGroupBox>(*window, "frameDok")->isEnabled(), submissionFrame);
        for (const char* name : {"txtCegnev", "CNEV1", "txtCegjegyszam", "txtAdoszam"})
            QCOMPARE(field(*window, name)->isEnabled(), companyFrame);
        QCOMPARE(control<QPushButton>(*window, "cmdIsmetel")->isEnabled(), companyFrame);
        for (const char* name : {"cmdAlair", "cmdHelyseg", "cmdGlob_KeloDate"})
            QCOMPARE(control<QPushButton>(*window, name)->isEnabled(), submissionFrame);
        for (const char* note : {"lblCegKotelezo", "lblCegUrlapon", "lblIsmetel"})
            QCOMPARE(control<QLabel>(*window, note)->isVisible(), companyFrame);
        for (const char* note : {"lblDokKotelezo", "lblDokUrlapon", "lblDatumKotelezo"})
            QCOMPARE(control<QLabel>(*window, note)->isVisible(), submissionFrame);
        // A disabled block reads black on grey.
        QLineEdit* disabled = field(*window, companyFrame ? "txtDokument" : "txtCegnev");
        // Only the change-company row has a disabled block; for a new company both are enabled and
        // this check is skipped.
        if (!disabled->isEnabled()) {
            QCOMPARE(disabled->palette().color(QPalette::Disabled, QPalette::Base), kGrey);
            QCOMPARE(disabled->palette().color(QPalette::Disabled, QPalette::Text),
                     QColor(Qt::black));
        }
        // After a new company only the company block is loaded.
        QCOMPARE(shown(*window, "txtCegnev"), action == 1 && target == 1 ? "" : "Alfa 'A'");
        // Submission name and date come from the stored row when changing, otherwise from the
        // defaults "TEÁOR változás" and 2026.12.12.
        QCOMPARE(shown(*window, "txtDokument"), submissionName);
        QCOMPARE(shown(*window, "txtDatum"), date);
        QCOMPARE(focusName(*window), focus);
        QCOMPARE(field(*window, focus)->cursorPosition(), caret);
        // The field that has focus gets the light-yellow base kActive.
        QCOMPARE(field(*window, focus)->palette().color(QPalette::Base), kActive);

        // Cancelling stores nothing.
        const int submissions = data().count(QStringLiteral("SELECT * FROM DOKUMENTUM"));
        // The row count is taken before the click, so an equal count after it shows that leaving
        // through cmdVissza stored nothing and asked nothing.
        click(*window, "cmdVissza");
        QVERIFY(!window->isVisible());
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), submissions);
    }

    void enterMovesThroughTheFieldsWithTheirHints() {
        // Starting on txtCegnev, each Enter moves one field on, updates the hint panel Panel1 and
        // moves the yellow highlight; after txtDatum it wraps to txtCegnev.
        auto window = openRegisterWindow(1, 1);
        QVERIFY(window);
        auto* panel = control<QLabel>(*window, "Panel1");
        QCOMPARE(panel->text(),
                 QStringLiteral("A cég nyilvántartási neve. Pl.: Maravon Kft. Kötelező megadni!"));
        const QList<std::pair<QString, QString>> order{
            {"CNEV1", "A cég neve az űrlapon. Pl.: Maravon Kft.!"},
            {"txtCegjegyszam", "Adja meg a cégjegyzékszámot. Például: 01-09-563718."},
            {"txtAdoszam", "Adja meg az adószámot. Például: 24861359-2-42."},
            {"txtDokument",
             "A beadvány nyilvántartási neve. Pl.: 25 db. TEÁOR változás. Kötelező megadni!"},
            {"ALAIRO", "Adja meg az aláíró/képvislő nevét. Pl.: Minta Elek!"},
            {"HELYSEG", "Adja meg keltezés-helység nevét. Pl.: Budapest!"},
            {"txtDatum", "Adja meg a keltezés-dátumot. Pl.: 2012.05.01. Kötelező megadni!"},
            {"txtCegnev", "A cég nyilvántartási neve. Pl.: Maravon Kft. Kötelező megadni!"},
        };
        for (const auto& [name, hint] : order) {
            pressEnter(*window);
            QCOMPARE(focusName(*window), name);
            QCOMPARE(panel->text(), hint);
            QCOMPARE(window->focusWidget()->palette().color(QPalette::Base), kActive);
        }
        // Eight Enter presses cycle through the fields without submitting, so the window stays
        // open with no message.
        QVERIFY(window->isVisible());
        QVERIFY(prompter().shown.isEmpty());

        // The registration and tax numbers are entered from their first position.
        field(*window, "txtAdoszam")->setText(QStringLiteral("12345678"));
        // The caret is left at 6 on purpose; entering the tax field with Enter from the
        // registration number resets it to 0.
        field(*window, "txtAdoszam")->setCursorPosition(6);
        field(*window, "txtCegjegyszam")->setFocus();
        pressEnter(*window);
        QCOMPARE(field(*window, "txtAdoszam")->cursorPosition(), 0);

        // The copy button takes the short name over.
        retype(field(*window, "txtCegnev"), QStringLiteral("Béta Kft."));
        // cmdIsmetel copies the short name into CNEV1 and moves focus there.
        click(*window, "cmdIsmetel");
        QCOMPARE(shown(*window, "CNEV1"), QStringLiteral("Béta Kft."));
        QCOMPARE(focusName(*window), QStringLiteral("CNEV1"));
    }

    void enterSkipsADisabledBlock() {
        // In the change-company window Enter from the last company field wraps to txtCegnev over
        // the disabled submission block; in the new-submission window Enter from txtDatum wraps to
        // txtDokument over the disabled company block.
        context().currentCegkod = 1;
        auto change = openRegisterWindow(2, 1);
        QVERIFY(change);
        field(*change, "txtAdoszam")->setFocus();
        pressEnter(*change);
        QCOMPARE(focusName(*change), QStringLiteral("txtCegnev"));

        auto submission = openRegisterWindow(1, 3);
        QVERIFY(submission);
        field(*submission, "txtDatum")->setFocus();
        pressEnter(*submission);
        QCOMPARE(focusName(*submission), QStringLiteral("txtDokument"));
    }

    void registerWindowChecksBeforeStoring_data() {
        // Each row leaves one check failing and expects its message and the focus afterwards; the
        // dates are typed as digits and the mask adds the dots.
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("taxDigits");
        QTest::addColumn<QString>("submissionName");
        QTest::addColumn<QString>("dateDigits");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        // A name of spaces counts as empty.
        QTest::newRow("rövid név üres") << "   "
                                        << ""
                                        << "TEÁOR változás"
                                        << "20261212"
                                        << "A cég nyilvántartási neve nem lehet üres!"
                                        << "txtCegnev";
        // 24861358242 differs from the accepted 24861359242 in its eighth digit and is refused,
        // with the digits quoted in the message.
        QTest::newRow("adószám hibás")
            << "Cég"
            << "24861358242"
            << "TEÁOR változás"
            << "20261212"
            << "Az adószám [24861358242] valószínűleg hibás!\nKérjük, hogy javítsa a hibát, mert "
               "a kérelem így nem adható be!"
            << "txtAdoszam";
        // An empty tax number passes, so the rows after this one reach the later checks.
        QTest::newRow("beadvány neve üres") << "Cég"
                                            << ""
                                            << ""
                                            << "20261212"
                                            << "A beadvány neve nem lehet üres!"
                                            << "txtDokument";
        // An empty or partial date leaves focus on cmdOK, not on the date field.
        QTest::newRow("dátum üres") << "Cég"
                                    << ""
                                    << "Bead"
                                    << ""
                                    << "A dátum nem lehet üres!"
                                    << "cmdOK";
        QTest::newRow("dátum félig") << "Cég"
                                     << ""
                                     << "Bead"
                                     << "202612" << kWrongShape << "cmdOK";
    }
    void registerWindowChecksBeforeStoring() {
        QFETCH(QString, shortName);
        QFETCH(QString, taxDigits);
        QFETCH(QString, submissionName);
        QFETCH(QString, dateDigits);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto window = openRegisterWindow(1, 1);
        QVERIFY(window);
        retype(field(*window, "txtCegnev"), shortName);
        retype(field(*window, "txtAdoszam"), taxDigits);
        retype(field(*window, "txtDokument"), submissionName);
        retype(field(*window, "txtDatum"), dateDigits);
        // Focus starts in the same place for every row, so the expected focus reflects where the
        // window moves it after the message.
        field(*window, "txtCegnev")->setFocus();
        click(*window, "cmdOK");
        QCOMPARE(prompter().texts(), QStringList{message});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(prompter().last().buttons, Msg::Buttons::Ok);
        QCOMPARE(focusName(*window), focus);
        QVERIFY(window->isVisible());
        // A refused store leaves CEGEK with its one seeded row and its key row unchanged.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 1);
        QCOMPARE(data().keyRow("CEGEK"), QStringLiteral("1/0"));
    }

    void registerWindowStoresANewCompanyAndOpensTheEditor() {
        auto window = openRegisterWindow(1, 1);
        QVERIFY(window);
        QList<ItemsEditorCall> calls;
        // openItemsEditor is a replaceable hook; recording the calls here shows that the editor is
        // asked for while the window is still visible, before it hides.
        window->openItemsEditor = [&](const ItemsEditorCall& call) {
            QVERIFY(window->isVisible());
            calls << call;
        };
        typeText(field(*window, "txtCegnev"), QStringLiteral("D'Artagnan Bt."));
        click(*window, "cmdIsmetel");
        // typeInto is used for the masked fields so they are entered first: ten digits show as
        // 01-09-563718 and eleven as 24861359-2-42.
        typeInto(field(*window, "txtCegjegyszam"), QStringLiteral("0109563718"));
        typeInto(field(*window, "txtAdoszam"), QStringLiteral("24861359242"));
        typeText(field(*window, "ALAIRO"), QStringLiteral("O'Hara Ödön"));
        typeText(field(*window, "HELYSEG"), QStringLiteral("Fert'őrákos"));
        retype(field(*window, "txtDatum"), QStringLiteral("20261201"));
        // The answer is queued before the click because the save confirmation comes up during it.
        prompter().answer(Msg::Answer::Yes);
        click(*window, "cmdOK");

        QCOMPARE(prompter().texts(), QStringList{"Elmenti a változásokat?"});
        QVERIFY(!window->isVisible());
        QVERIFY(!window->picker().isVisible());
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().workItem, 1);
        // The new company gets code 2, so both its key and its index table are KMT_0002; the
        // submission likewise gets 2.
        QCOMPARE(calls.first().cegKod, QStringLiteral("KMT_0002"));
        QCOMPARE(calls.first().dokKod, 2);
        QCOMPARE(calls.first().lapKod, 1);
        QCOMPARE(calls.first().lapTipKod, QStringLiteral("VA8_9"));
        QCOMPARE(calls.first().lapBkKod, QStringLiteral("29"));
        // After a store the context marks success and points the current codes at the new company
        // and submission.
        QVERIFY(context().mindenOK);
        QCOMPARE(context().currentCegkod, 2);
        QCOMPARE(context().currentDokkod, 2);

        // The columns are joined with & in the query so one string comparison covers all of them,
        // apostrophes included.
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT CEGNEV & '|' & CNEV1 & '|' & CEGJEGYZEKSZAM "
                                           "& '|' & ADOSZAM FROM CEGEK WHERE CEGKOD=2"))
                     .toString(),
                 QStringLiteral("D'Artagnan Bt.|D'Artagnan Bt.|01-09-563718|24861359-2-42"));
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT DOKNEV & '|' & DOKDATUM & '|' & ALAIRO & '|' "
                                           "& HELYSEG FROM DOKUMENTUM WHERE DOKKOD=2"))
                     .toString(),
                 QStringLiteral("TEÁOR változás|2026.12.01|O'Hara Ödön|Fert'őrákos"));
        QVERIFY(data().indexTables().contains(QStringLiteral("KMT_0002")));
    }

    // Names, signatory and place lose the characters no one sees as they come
    // in, pasted or typed: the fields show what is stored, and what goes onto
    // the form and the printouts.
    void hiddenCharactersNeverEnterTheNames() {
        // Each value is pasted with Ctrl+V over a full selection, so it replaces what the field
        // held.
        auto window = openRegisterWindow(1, 1);
        QVERIFY(window);
        const auto paste = [&](const char* name, const QString& text) {
            QLineEdit* edit = field(*window, name);
            edit->setFocus();
            edit->selectAll();
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        };
        // Only the invisible marks are dropped and the visible letters stay in stored order: with
        // U+202E and U+202C removed, "Minta.tfK Kft." is left as stored, not reversed.
        paste("txtCegnev", QStringLiteral("Minta\u202E.tfK\u202C Kft."));
        // A byte-order mark, a zero-width space and a line separator are stripped.
        paste("CNEV1", QStringLiteral("\uFEFFMinta\u200B Kft.\u2028"));
        paste("txtDokument", QStringLiteral("TEÁOR\u2066 változás\u2069"));
        paste("ALAIRO", QStringLiteral("Kiss\u200E Éva\u202B"));
        // A paragraph separator and a control character are removed, leaving "Budapest".
        paste("HELYSEG", QStringLiteral("Buda\u2029pest\u0001"));
        QCOMPARE(shown(*window, "txtCegnev"), QStringLiteral("Minta.tfK Kft."));
        QCOMPARE(shown(*window, "CNEV1"), QStringLiteral("Minta Kft."));
        QCOMPARE(shown(*window, "txtDokument"), QStringLiteral("TEÁOR változás"));
        QCOMPARE(shown(*window, "ALAIRO"), QStringLiteral("Kiss Éva"));
        QCOMPARE(shown(*window, "HELYSEG"), QStringLiteral("Budapest"));
        // The caret stays after what was pasted.
        QCOMPARE(field(*window, "HELYSEG")->cursorPosition(), 8);
        // The caret is at 8, the length of "Budapest", after what was kept.
        retype(field(*window, "txtDatum"), QStringLiteral("20261201"));
        prompter().answer(Msg::Answer::Yes);
        click(*window, "cmdOK");
        // The stored values match the cleaned text shown in the fields.
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT CEGNEV & '|' & CNEV1 FROM CEGEK WHERE CEGKOD=2"))
                     .toString(),
                 QStringLiteral("Minta.tfK Kft.|Minta Kft."));
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT DOKNEV & '|' & ALAIRO & '|' & HELYSEG FROM "
                                           "DOKUMENTUM WHERE DOKKOD=2"))
                     .toString(),
                 QStringLiteral("TEÁOR változás|Kiss Éva|Budapest"));
        // The clipboard is emptied so the pasted text does not linger for later tests.
        QApplication::clipboard()->clear();
    }

    void registerWindowChangesACompany() {
        // Mask blanks stored as the registration number are shown as they are and written back
        // unchanged.
        data().exec(QStringLiteral("UPDATE CEGEK SET CEGJEGYZEKSZAM='__-__-______'"));
        context().currentCegkod = 1;
        auto window = openRegisterWindow(2, 1);
        QVERIFY(window);
        bool editorOpened = false;
        window->openItemsEditor = [&](const ItemsEditorCall&) { editorOpened = true; };
        QCOMPARE(shown(*window, "txtCegjegyszam"), QStringLiteral("__-__-______"));
        QCOMPARE(shown(*window, "txtAdoszam"), QStringLiteral("24861359-2-42"));
        // Typing appends, since the caret sits after the loaded name, so the name becomes "Alfa
        // 'A' Zrt.".
        typeText(field(*window, "txtCegnev"), QStringLiteral(" Zrt."));
        prompter().answer(Msg::Answer::Yes);
        click(*window, "cmdOK");
        QCOMPARE(prompter().texts(), QStringList{"Elmenti a változásokat?"});
        QVERIFY(!window->isVisible());
        // A change asks the same question but does not open the items editor.
        QVERIFY(!editorOpened);
        // The court name stays empty and the second and third name lines keep their seeded values,
        // so storing does not clear columns the window does not show.
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT CEGNEV & '|' & CEGJEGYZEKSZAM & '|' & "
                                           "BIROSAGNEV & '|' & CNEV2 & '|' & CNEV3 FROM CEGEK"))
                     .toString(),
                 QStringLiteral("Alfa 'A' Zrt.|__-__-______||második sor|harmadik sor"));
        // The submission block took no part: its empty date was not checked.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), 1);
    }

    // frmUjCegRogzit

    void companyWindowStoresAndReports() {
        frmUjCegRogzit window(context());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Cég nyilvántartási adatai"));
        QCOMPARE(focusName(window), QStringLiteral("txtCegnev"));
        // This window has four fields; Enter cycles through them and wraps back to txtCegnev.
        for (const char* next : {"CNEV1", "txtCegjegyszam", "txtAdoszam", "txtCegnev"}) {
            pressEnter(window);
            QCOMPARE(focusName(window), QString::fromLatin1(next));
        }

        // A name of spaces is refused with one beep and focus back on the name.
        typeText(field(window, "txtCegnev"), QStringLiteral("   "));
        click(window, "BtnKivalaszt");
        QCOMPARE(prompter().texts(), QStringList{"A cég rövid neve nem lehet üres!"});
        QCOMPARE(prompter().beeps, 1);
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(focusName(window), QStringLiteral("txtCegnev"));

        prompter().clear();
        // cmdIsmetel copies the untrimmed text, so CNEV1 keeps the spaces while CEGNEV is stored
        // trimmed.
        retype(field(window, "txtCegnev"), QStringLiteral("  Gamma's Kft.  "));
        click(window, "cmdIsmetel");
        // Ten tax digits are refused; the message speaks of eleven digits.
        typeInto(field(window, "txtAdoszam"), QStringLiteral("2486135924"));
        click(window, "BtnKivalaszt");
        QCOMPARE(prompter().texts().size(), 1);
        QVERIFY(prompter().texts().first().contains("11 számjegyből"));
        QCOMPARE(focusName(window), QStringLiteral("txtAdoszam"));

        prompter().clear();
        retype(field(window, "txtAdoszam"), QStringLiteral("24861359242"));
        // windowResult is set to -1 first so a 1 afterwards shows the window wrote it; a store
        // here needs no confirmation.
        context().windowResult = -1;
        click(window, "BtnKivalaszt");
        QVERIFY(prompter().shown.isEmpty());
        QVERIFY(!window.isVisible());
        QCOMPARE(context().windowResult, 1);
        QCOMPARE(context().workCegkod, 2);
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT CEGNEV & '|' & CNEV1 & '|' & ADOSZAM FROM "
                                           "CEGEK WHERE CEGKOD=2"))
                     .toString(),
                 QStringLiteral("Gamma's Kft.|  Gamma's Kft.  |24861359-2-42"));
        QVERIFY(data().indexTables().contains(QStringLiteral("KMT_0002")));
    }

    void companyWindowAfterAFailedStore_data() {
        QTest::addColumn<bool>("leave");
        QTest::newRow("marad javítani") << false;
        QTest::newRow("kilép") << true;
    }
    void companyWindowAfterAFailedStore() {
        QFETCH(bool, leave);
        // With the next code set to 9999 the store fails, and the test follows both answers to the
        // question that comes next.
        data().setNextCode(QStringLiteral("CEGEK"), 9999);
        frmUjCegRogzit window(context());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        typeText(field(window, "txtCegnev"), QStringLiteral("Tízezredik"));
        context().windowResult = -1;
        prompter().answer(leave ? Msg::Answer::Yes : Msg::Answer::No);
        click(window, "BtnKivalaszt");
        // An error titled HIBA comes first, then a question whose default is No; each one beeps.
        QCOMPARE(prompter().texts(), (QStringList{"Nem sikerült a cég tárolása!",
                                                  "Kilépjek az adatbevitelből tárolás nélkül?"}));
        QCOMPARE(prompter().shown.first().title, QStringLiteral("HIBA"));
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
        QCOMPARE(prompter().last().icon, Msg::Icon::Question);
        QCOMPARE(prompter().beeps, 2);
        QCOMPARE(context().workCegkod, 0);
        // Yes closes with result 0; No keeps the window open with windowResult untouched, and
        // nothing is stored in either case.
        QCOMPARE(window.isVisible(), !leave);
        QCOMPARE(context().windowResult, leave ? 0 : -1);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM CEGEK")), 1);
        QVERIFY(data().indexTables().isEmpty());
        if (leave) return;
        // Cancelling afterwards closes with result 3.
        click(window, "BtnMegsem");
        QVERIFY(!window.isVisible());
        QCOMPARE(context().windowResult, 3);
    }

    // frmUjDokrogzit

    void submissionWindowRefusesAnotherYear() {
        // The new submission is stored for workCegkod, and the window opens with the default name
        // and date.
        context().workCegkod = 1;
        frmUjDokrogzit window(context());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Beadvány nyilvántartási adatai"));
        QCOMPARE(shown(window, "txtDokument"), QStringLiteral("TEÁOR változás"));
        QCOMPARE(shown(window, "txtDatum"), QStringLiteral("2026.12.12"));
        QCOMPARE(focusName(window), QStringLiteral("txtDokument"));
        for (const char* next : {"ALAIRO", "HELYSEG", "txtDatum", "txtDokument"}) {
            pressEnter(window);
            QCOMPARE(focusName(window), QString::fromLatin1(next));
        }

        // 20251231 falls in 2025 and is refused, with 2026 named in the message.
        retype(field(window, "txtDatum"), QStringLiteral("20251231"));
        click(window, "BtnKivalaszt");
        QCOMPARE(prompter().texts(), QStringList{"A dátumnak [2026] évre kell esnie!"});
        QCOMPARE(prompter().last().icon, Msg::Icon::Exclamation);
        QCOMPARE(prompter().beeps, 1);
        QCOMPARE(focusName(window), QStringLiteral("txtDatum"));
        QVERIFY(window.isVisible());

        prompter().clear();
        // A year alone gives the wrong-shape message, and an empty field its own message.
        retype(field(window, "txtDatum"), QStringLiteral("2026"));
        click(window, "BtnKivalaszt");
        QCOMPARE(prompter().texts(), QStringList{kWrongShape});

        prompter().clear();
        retype(field(window, "txtDatum"), QString());
        click(window, "BtnKivalaszt");
        QCOMPARE(prompter().texts(), QStringList{"A dátum nem lehet üres!"});

        prompter().clear();
        // The date is still empty here, yet the name message comes, so the name is checked before
        // the date.
        retype(field(window, "txtDokument"), QStringLiteral(" "));
        click(window, "BtnKivalaszt");
        QCOMPARE(prompter().texts(), QStringList{"A beadvány rövid neve nem lehet üres!"});
        QCOMPARE(focusName(window), QStringLiteral("txtDokument"));
        // None of the refusals stored anything or changed the DOKUMENTUM key row.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM DOKUMENTUM")), 1);
        QCOMPARE(data().keyRow("DOKUMENTUM"), QStringLiteral("1/0"));
    }

    void submissionWindowStoresForWorkCegkod() {
        context().workCegkod = 1;
        frmUjDokrogzit window(context());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Typing appends to the default name; name, signatory and place are stored trimmed, with
        // CEGKOD taken from workCegkod and TOROLT false.
        typeText(field(window, "txtDokument"), QStringLiteral(" 'B' "));
        typeText(field(window, "ALAIRO"), QStringLiteral("  Kiss Éva"));
        typeText(field(window, "HELYSEG"), QStringLiteral("Pécs  "));
        context().windowResult = -1;
        click(window, "BtnKivalaszt");
        QVERIFY(prompter().shown.isEmpty());
        QVERIFY(!window.isVisible());
        QCOMPARE(context().windowResult, 1);
        QCOMPARE(context().workDokkod, 2);
        QCOMPARE(data()
                     .value(QStringLiteral("SELECT CEGKOD & '|' & DOKNEV & '|' & DOKDATUM & '|' "
                                           "& ALAIRO & '|' & HELYSEG & '|' & TOROLT FROM "
                                           "DOKUMENTUM WHERE DOKKOD=2"))
                     .toString(),
                 QStringLiteral("1|TEÁOR változás 'B'|2026.12.12|Kiss Éva|Pécs|0"));

        // A second window opened on the same context cancels with result 3, replacing the 1 left
        // by the store.
        frmUjDokrogzit again(context());
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        click(again, "BtnMegsem");
        QVERIFY(!again.isVisible());
        QCOMPARE(context().windowResult, 3);
    }

    // Place and signatory look-ups

    void lookUpAtOnce() {
        // Two signatories with different places, so a match shows which row was taken.
        addSignatory(1, QStringLiteral("Kiss Éva"), QStringLiteral("Pécs"));
        addSignatory(2, QStringLiteral("Nagy Ödön"), QStringLiteral("Győr"));
        context().workCegkod = 1;
        frmUjDokrogzit window(context());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* atOnce = control<QAction>(window, "mnuAZONNAL");
        QCOMPARE(atOnce->text(), QStringLiteral("Keresés &Azonnal"));
        QCOMPARE(control<QAction>(window, "mnuTORZS")->text(),
                 QStringLiteral("Keresés &Törzshívással"));

        typeText(field(window, "HELYSEG"), QStringLiteral("sátor"));
        // Clicking cmdHelyseg or cmdAlair selects which field the search menu acts on; mnuAZONNAL
        // then searches at once with no dialog.
        click(window, "cmdHelyseg");
        atOnce->trigger();
        // The lower-case fragment "sátor" is replaced by the full place name, and focus stays on
        // HELYSEG.
        QCOMPARE(shown(window, "HELYSEG"), QStringLiteral("Sátoraljaújhely"));
        QCOMPARE(focusName(window), QStringLiteral("HELYSEG"));

        retype(field(window, "HELYSEG"), QStringLiteral("Sehollakalva"));
        click(window, "cmdHelyseg");
        atOnce->trigger();
        // A place with no match empties the field.
        QCOMPARE(shown(window, "HELYSEG"), QString());

        typeText(field(window, "ALAIRO"), QStringLiteral("nagy"));
        click(window, "cmdAlair");
        atOnce->trigger();
        // A signatory match fills the name and that signatory's place, then moves focus to
        // HELYSEG.
        QCOMPARE(shown(window, "ALAIRO"), QStringLiteral("Nagy Ödön"));
        QCOMPARE(shown(window, "HELYSEG"), QStringLiteral("Győr"));
        QCOMPARE(focusName(window), QStringLiteral("HELYSEG"));

        // Without a match both fields stay.
        retype(field(window, "ALAIRO"), QStringLiteral("Senki"));
        // None of the immediate searches show a message or beep, whether or not they match.
        click(window, "cmdAlair");
        atOnce->trigger();
        QCOMPARE(shown(window, "ALAIRO"), QStringLiteral("Senki"));
        QCOMPARE(shown(window, "HELYSEG"), QStringLiteral("Győr"));
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(prompter().beeps, 0);
    }

    void lookUpThroughThePicker() {
        addSignatory(1, QStringLiteral("Kiss Éva"), QStringLiteral("Pécs"));
        context().currentCegkod = 1;
        // A new submission for company 1, so the look-up buttons in the submission block are
        // enabled.
        auto window = openRegisterWindow(1, 3);
        QVERIFY(window);
        typeText(field(*window, "HELYSEG"), QStringLiteral("szeg"));
        click(*window, "cmdHelyseg");
        // mnuTORZS opens the picker modally with the place list current, the typed fragment copied
        // into its search box and Szeged as the selected row; Command1 accepts it.
        ModalDriver place;
        place.then<frmTORZSTEAORSZVAR>([](frmTORZSTEAORSZVAR* picker) {
            QCOMPARE(picker->callLapTipKod, QStringLiteral("CEGBEUJCEG"));
            QCOMPARE(picker->callClickItem, QStringLiteral("Pict_1"));
            QCOMPARE(picker->currentList(), picker->listvHELYSEG());
            QCOMPARE(control<QLineEdit>(picker, "Text1")->text(), QStringLiteral("szeg"));
            QCOMPARE(picker->currentList()->text(picker->currentList()->currentRow(), 0),
                     QStringLiteral("Szeged"));
            click(*picker, "Command1");
        });
        QVERIFY2(place.run([&] { control<QAction>(*window, "mnuTORZS")->trigger(); }),
                 qPrintable(place.failures.join(u'\n')));
        QCOMPARE(shown(*window, "HELYSEG"), QStringLiteral("Szeged"));
        QCOMPARE(focusName(*window), QStringLiteral("HELYSEG"));

        // Accepting the only signatory fills both name and place, and here focus ends on ALAIRO,
        // unlike the immediate search, which moves to HELYSEG.
        click(*window, "cmdAlair");
        ModalDriver signatory;
        signatory.then("frmTORZSTEAORSZVAR", [](QWidget* picker) {
            QCOMPARE(picker->windowTitle(), QStringLiteral("ALÁÍRÓK (KÉPVISELŐK)"));
            click(*picker, "Command1");
        });
        QVERIFY2(signatory.run([&] { control<QAction>(*window, "mnuTORZS")->trigger(); }),
                 qPrintable(signatory.failures.join(u'\n')));
        QCOMPARE(shown(*window, "ALAIRO"), QStringLiteral("Kiss Éva"));
        QCOMPARE(shown(*window, "HELYSEG"), QStringLiteral("Pécs"));
        QCOMPARE(focusName(*window), QStringLiteral("ALAIRO"));
    }

    void lookUpListsLoadOncePerPicker() {
        // The picker is declared before the windows that use it, so it outlives both of them.
        frmTORZSTEAORSZVAR picker(context());
        addSignatory(1, QStringLiteral("Kiss Éva"), QStringLiteral("Pécs"));
        {
            // Building a window with this picker fills its place list and its signatory list,
            // which then has the one row present.
            frmUjDokrogzit first(context(), &picker);
            QVERIFY(picker.listvHELYSEG()->rowCount() > 3000);
            QCOMPARE(picker.listvELOKLISTA()->rowCount(), 1);
        }
        // A second signatory is added after the lists were filled.
        addSignatory(2, QStringLiteral("Nagy Ödön"), QStringLiteral("Győr"));
        context().registerAction = 1;
        context().registerTarget = 1;
        // The context supplies action and target because the form is empty; the signatory list
        // still shows one row, so the shared picker's lists are not filled again.
        frmCEGBEUJCEG second(context(), RegisterForm{}, &picker);
        QCOMPARE(picker.listvELOKLISTA()->rowCount(), 1);
    }
};

// QTEST_MAIN creates the application object and runs every private slot, feeding each _data slot's
// rows to its test.
QTEST_MAIN(RegisterWindowsTest)
#include "tst_register_windows.moc"
