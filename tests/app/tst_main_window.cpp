// The main window itself: hand-over from the login, menus and toolbar with the
// administrator's entries, the start buttons with their lines and balloons,
// the command frame, exit, the download stop mark and the layout rule.
#include "app/MainLayout.h"
#include "app/StartButtons.h"
#include "app/StartPicture.h"
#include "app/frmFOFORM.h"
#include "common/TestBase.h"
#include "core/IniFile.h"
#include "reference/ListView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

namespace {

// Looks an entry up by object name and yields its text, or the fixed marker "<nincs>" when the
// window has no such entry, so a missing entry fails the comparison with a readable value instead
// of dereferencing a null action.
QString entryCaption(frmFOFORM& window, const QString& name) {
    QAction* entry = window.menuEntry(name);
    return entry != nullptr ? entry->text() : QStringLiteral("<nincs>");
}

// Sends a bare Enter or Leave event synchronously to the widget, so the start picture's hover
// reactions can be driven without a real cursor or any mouse movement.
void hover(QWidget* widget, bool on) {
    QEvent event(on ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

class MainWindowTest : public TestBase {
    Q_OBJECT

  private:
    // The role is written into the shared context before the window is built and logged in, so
    // every later check in the slot sees that role.
    std::unique_ptr<frmFOFORM> loggedIn(bool administrator = false) {
        context().administrator = administrator;
        auto window = std::make_unique<frmFOFORM>(context());
        window->loginSucceeded();
        // QVERIFY cannot be used in a function that returns a value, so failure to become active
        // is reported as null and each caller checks it with QVERIFY(window).
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }

  private slots:
    // A freshly built window stays hidden and disabled until loginSucceeded; only then does it
    // show, take focus, greet in the status panel and keep the chooser progress bar hidden.
    void startsDisabledAndTheLoginShowsIt() {
        frmFOFORM window(context());
        QVERIFY(!window.isEnabled());
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Örvényes"));
        // The title is fixed and the frame offers no maximize button.
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        window.loginSucceeded();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.isEnabled());
        QCOMPARE(control<QLabel>(window.statusBar(), "Panel1")->text(),
                 QStringLiteral("Üdvözöljük az Örvényes programban!"));
        QVERIFY(!window.chooserProgress()->isVisible());
    }

    // The same checks run once for a plain user and once for the administrator.
    void menusAndAdministratorEntries_data() {
        QTest::addColumn<bool>("administrator");
        QTest::newRow("felhasználó") << false;
        QTest::newRow("rendszergazda") << true;
    }
    void menusAndAdministratorEntries() {
        QFETCH(bool, administrator);
        auto window = loggedIn(administrator);
        QVERIFY(window);
        QStringList menus;
        // The top-level menu titles are compared as one list, so both their captions and their
        // order are checked.
        for (QAction* entry : window->menuBar()->actions()) menus << entry->text();
        QCOMPARE(menus, (QStringList{"&File", "&BEADVÁNYOK(nyilvántartás)", "&Szervíz", "&Törzsek",
                                     "&TEÁOR Varázsló", "TEÁOR'&25 fordítókulcs", "&Eszközök",
                                     "&Segítség"}));
        QCOMPARE(entryCaption(*window, "mnuNyomtatoBeallitas"),
                 QStringLiteral("Nyomtató&beállítás"));
        QCOMPARE(window->menuEntry("mnuNyomtatoBeallitas")->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(window->menuEntry("mnuKilepes")->shortcut(), QKeySequence("Ctrl+K"));
        QCOMPARE(window->menuEntry("mnuNevjegy")->shortcut(), QKeySequence("Ctrl+A"));

        // These entries are visible exactly when the administrator is logged in, and hidden for a
        // plain user.
        for (const char* name : {"mnuBelepoKodok", "mnuNyomtatoLeurites", "mnuHibakereses",
                                 "mnuAdatbazisEgyesites", "mnuLetoltesStop"})
            QVERIFY2(window->menuEntry(name)->isVisible() == administrator, name);
        // These entries stay visible for both roles.
        for (const char* name : {"mnuNyomtatoBeallitas", "mnuKilepes", "mnuBeadvanyok",
                                 "mnuJavitas", "mnuTomorites", "mnuFrissites", "mnuMentes"})
            QVERIFY2(window->menuEntry(name)->isVisible(), name);
        // menuEntry also finds the toolbar actions by object name, as the last six names here
        // show; all of these are enabled for both roles.
        for (const char* name :
             {"mnuNyomtatoBeallitas", "mnuKilepes", "mnuBeadvanyok", "mnuJavitas", "mnuTomorites",
              "mnuMentes", "mnuAlairok", "mnuTeaorVarazslo", "mnuTeaorKulcs25", "mnuFrissites",
              "mnuNapiJotanacs", "mnuKezelesi", "mnuNevjegy", "PageWork", "Tippek", "Naptar",
              "Calc", "Nevjegy", "Kilep"})
            QVERIFY2(window->menuEntry(name)->isEnabled(), name);
        // These two are enabled only for the administrator.
        for (const char* name : {"mnuBelepoKodok", "mnuNyomtatoLeurites"})
            QVERIFY2(window->menuEntry(name)->isEnabled() == administrator, name);
        // A hidden entry is not enabled either.
        QCOMPARE(window->menuEntry("mnuLetoltesStop")->isEnabled(), administrator);
        QCOMPARE(window->menuEntry("mnuAdatbazisEgyesites")->isEnabled(), administrator);

        QStringList tips;
        // Each toolbar action is paired as objectName=toolTip, so the order of the buttons and
        // their tips are checked together.
        for (QAction* button : control<QToolBar>(*window, "Toolbar1")->actions())
            tips << button->objectName() + u'=' + button->toolTip();
        QCOMPARE(tips, (QStringList{"PageWork=Nyomtatvány kitöltés /ADATFELVITEL/", "Tippek=Tippek",
                                    "Naptar=Naptár", "Calc=Számológép", "Nevjegy=Készítette",
                                    "Kilep=Kilépés"}));
    }

    void startButtonsLightTheirLinesAndShowBalloons() {
        auto window = loggedIn();
        QVERIFY(window);
        StartPicture* picture = window->startPicture();
        using namespace StartButtons;
        QStringList captions;
        // The captions are read in the order StartButtons::all() lists the five buttons.
        for (const StartButton& definition : all())
            captions << picture->button(definition.name)->text();
        QCOMPARE(captions,
                 (QStringList{"BEADVÁNYOK (nyilvántartás)", "ÚJ  kérelem készítése",
                              "TÁROLT kérelem megnyitása", "ÚJ céghez", "TÁROLT céghez"}));
        // The four buttons whose connecting lines can light up; the register button is the one
        // they hang from.
        const QStringList children{kNewRequest, kStoredRequest, kNewCompany, kStoredCompany};
        // Builds one letter per child line in the order above: Y when drawn in the lit colour, G
        // otherwise; "GGYY" therefore means only the two company lines are lit.
        const auto colours = [&] {
            QString lit;
            for (const QString& child : children)
                lit += picture->lineColour(child) == StartPicture::litColour() ? u'Y' : u'G';
            return lit;
        };
        QCOMPARE(colours(), QStringLiteral("GGGG"));
        QVERIFY(!picture->balloon()->isVisible());

        // Hovering the register button lights all four lines and shows its balloon; leaving it
        // restores both.
        hover(picture->button(kRegister), true);
        QCOMPARE(colours(), QStringLiteral("YYYY"));
        QVERIFY(picture->balloon()->isVisible());
        QVERIFY(picture->balloon()->text().startsWith(
            "Az eddig tárolt cégek és beadványok nyilvántartási és komplex karbantartási "
            "felülete:\n1./ Megtekinthetők a nyilvántartásban eddig rögzített cégek és "
            "beadványok, \n2./ "));
        hover(picture->button(kRegister), false);
        QCOMPARE(colours(), QStringLiteral("GGGG"));
        QVERIFY(!picture->balloon()->isVisible());

        // Hovering the new-request button lights only the lines to the two company buttons, the
        // last two letters.
        hover(picture->button(kNewRequest), true);
        QCOMPARE(colours(), QStringLiteral("GGYY"));
        hover(picture->button(kNewRequest), false);
        // The stored-request button lights no line but still shows its own balloon text, which
        // hides again when the pointer leaves.
        hover(picture->button(kStoredRequest), true);
        QCOMPARE(colours(), QStringLiteral("GGGG"));
        QCOMPARE(picture->balloon()->text(),
                 QStringLiteral("Ezt a nyomógombot akkor válassza, ha már korábban letárolt "
                                "beadvány adatait szeretné megtekinteni, módosítani, "
                                "szerkeszteni.\n-***-\nA letárolt cégeket vagy beadványokat a "
                                "főmenü [BEADVÁNYOK (nyilvántartás)]\nmenüpont segítségével is "
                                "kezelheti.\nÉrdemes megtekinteni a lehetőségeit!"));
        hover(picture->button(kStoredRequest), false);
        QVERIFY(!picture->balloon()->isVisible());
    }

    // Each start button runs its command; a second click while a command's
    // window is open does nothing.
    void startButtonsRunTheirCommandsOneAtATime() {
        // Each flow window is replaced by a recorder, so the test sees which window a command
        // opened and with which flow number from the context.
        auto window = loggedIn();
        QVERIFY(window);
        QStringList opened;
        int nestedFlows = 0;
        FlowWindows& windows = window->flows().windows();
        // While the chooser is open the banner is hidden; the clicks below come from inside it and
        // must open nothing, or the opened list would grow past six entries.
        windows.companyChooser = [&] {
            opened << QStringLiteral("cég:%1").arg(context().startFlow);
            QVERIFY(!window->bannerPane()->isVisible());
            // The user clicks again on the main window meanwhile.
            ++nestedFlows;
            window->startPicture()->button(StartButtons::kStoredCompany)->click();
            window->startPicture()->button(StartButtons::kRegister)->click();
            window->menuEntry("mnuBeadvanyok")->trigger();
            window->menuEntry("PageWork")->trigger();
            // The chooser sets a window result before returning, as a closing window would.
            context().windowResult = 3;
        };
        windows.newCompany = [&] {
            opened << QStringLiteral("új cég:%1").arg(context().startFlow);
            context().windowResult = 3;
        };
        // Records the call argument and whether the command frame is held, as 1 or 0.
        windows.registerBrowser = [&](const QString& callProg) {
            opened << QStringLiteral("böngésző:%1:%2").arg(callProg).arg(int(context().menuBusy));
        };
        using namespace StartButtons;
        // The four clicks yield the first four recorded entries: three chooser openings and one
        // new-company window for the new-company button.
        for (const QString& name : {kNewRequest, kStoredRequest, kNewCompany, kStoredCompany})
            QTest::mouseClick(window->startPicture()->button(name), Qt::LeftButton);
        // The register button holds the command frame while the browser is open ("böngésző::1"),
        // while the toolbar's PageWork opens it with the flag clear ("böngésző::0").
        QTest::mouseClick(window->startPicture()->button(kRegister), Qt::LeftButton);
        window->menuEntry("PageWork")->trigger();
        QCOMPARE(opened, (QStringList{"cég:11", "cég:12", "új cég:21", "cég:22", "böngésző::1",
                                      "böngésző::0"}));
        // Each of the three chooser openings ran its nested clicks once, and none of them started
        // a flow.
        QCOMPARE(nestedFlows, 3);
        QVERIFY(!context().menuBusy);
        // Once every flow has ended the command frame is released and the banner is back.
        QVERIFY(window->bannerPane()->isVisible());
    }

    // The menu exit asks a question and closes only on Yes; the close box and the toolbar's Kilep
    // close without asking.
    void exitAsksButTheCloseBoxDoesNot() {
        auto window = loggedIn();
        QVERIFY(window);
        // The prompter's queued answer is given to the next question, so No here must leave the
        // window open.
        prompter().answer(Msg::Answer::No);
        window->menuEntry("mnuKilepes")->trigger();
        QCOMPARE(prompter().texts(), QStringList{"Biztos, hogy ki akar lépni a programból?"});
        QCOMPARE(prompter().last().title, QStringLiteral("Kilépés"));
        QCOMPARE(prompter().last().icon, Msg::Icon::Question);
        QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
        QVERIFY(window->isVisible());

        prompter().answer(Msg::Answer::Yes);
        window->menuEntry("mnuKilepes")->trigger();
        QVERIFY(!window->isVisible());

        // Clearing the prompter lets the later checks on prompter().shown see only what the close
        // box and the toolbar exit do.
        prompter().clear();
        auto again = loggedIn();
        QVERIFY(again);
        int bannerStops = 0;
        // The close box stops the banner exactly once.
        again->bannerStop = [&] { ++bannerStops; };
        QVERIFY(again->close());
        QVERIFY(!again->isVisible());
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(bannerStops, 1);

        auto third = loggedIn();
        QVERIFY(third);
        third->menuEntry("Kilep")->trigger();
        QVERIFY(!third->isVisible());
        QVERIFY(prompter().shown.isEmpty());
    }

    // "&TEÁOR Varázsló" opens the conversion key for reference: no storing
    // frame, and the command frame holds while it is open.
    void teaorWizardOpensForReference() {
        auto window = loggedIn();
        QVERIFY(window);
        bool busy = false;
        bool storing = true;
        ModalDriver driver;
        // The handler runs while the wizard is modal, so it reads the command frame flag and the
        // storing frame's visibility at that moment, then clicks cmdVissza so the modal call
        // returns.
        driver.then("frmTEAOR_NEW_OLD", [&](QWidget* wizard) {
            busy = context().menuBusy;
            storing = control<QWidget>(wizard, "frameNAV")->isVisible();
            QTest::mouseClick(control<QPushButton>(wizard, "cmdVissza"), Qt::LeftButton);
        });
        // run returns false when a handler was not reached or failed; the collected failures
        // become the message.
        QVERIFY2(driver.run([&] { window->menuEntry("mnuTeaorVarazslo")->trigger(); }),
                 qPrintable(driver.failures.join(u'\n')));
        QVERIFY(busy);
        QVERIFY(!storing);
        // Closing the wizard releases the command frame.
        QVERIFY(!context().menuBusy);
    }

    // Beside it, the 08 -> 25 key opens for reference too, with the command
    // frame held while it is open.
    void teaor25KeyOpensBesideTheWizard() {
        auto window = loggedIn();
        QVERIFY(window);
        bool busy = false;
        int classes = 0;
        ModalDriver driver;
        driver.then("frmTEAOR0825", [&](QWidget* key) {
            busy = context().menuBusy;
            // The conversion key's TEAOR25 list is expected to hold 651 rows while it is open.
            classes = control<ListView>(key, "TEAOR25")->rowCount();
            QTest::mouseClick(control<QPushButton>(key, "cmdVissza"), Qt::LeftButton);
        });
        QVERIFY2(driver.run([&] { window->menuEntry("mnuTeaorKulcs25")->trigger(); }),
                 qPrintable(driver.failures.join(u'\n')));
        QVERIFY(busy);
        QCOMPARE(classes, 651);
        QVERIFY(!context().menuBusy);
    }

    void downloadStopWritesTheMarkAndKeepsTheBannerAway() {
        auto window = loggedIn(true);
        QVERIFY(window);
        // The mark must not exist beforehand, or the trigger below could not be told apart from an
        // earlier run.
        const QString mark = context().paths().downloadStopMark();
        QVERIFY(!QFile::exists(mark));
        window->menuEntry("mnuLetoltesStop")->trigger();
        QCOMPARE(IniFile(mark).read("STOPDATE", "2026.12.12"), QStringLiteral("download stopped"));

        // A no-op browser lets the register open without a window; with the mark present the
        // banner must stay hidden afterwards.
        window->flows().windows().registerBrowser = [](const QString&) {};
        window->flows().openRegister(true);
        QVERIFY(!window->bannerPane()->isVisible());
    }

    // The automatic update check runs at the first activation, except for the
    // administrator or while the stop mark exists; the banner page is shown then.
    void firstActivationChecksForUpdates_data() {
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("expected");
        QTest::newRow("felhasználó") << false << false << "frissítés";
        QTest::newRow("rendszergazda") << true << false << "banner";
        QTest::newRow("letöltés leállítva") << false << true << "banner";
    }
    void firstActivationChecksForUpdates() {
        QFETCH(bool, administrator);
        QFETCH(bool, stopped);
        QFETCH(QString, expected);
        // The mark is written before the window exists, because the check reads it at the first
        // activation.
        if (stopped)
            QVERIFY(IniFile(context().paths().downloadStopMark()).write("STOPDATE", "x", "y"));
        context().administrator = administrator;
        frmFOFORM window(context());
        QStringList calls;
        // Both hooks replace the real actions and only record that they ran.
        window.updateRunAutomatic = [&] { calls << QStringLiteral("frissítés"); };
        window.bannerShow = [&] { calls << QStringLiteral("banner"); };
        window.loginSucceeded();
        // QTRY_COMPARE polls until the list equals exactly the one expected call, so running both
        // actions, or either one twice, fails the row.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The check runs once the window has been painted.
        QTRY_COMPARE(calls, QStringList{expected});
    }

    void layoutGivesTheBannerTheRestOfTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("banner");
        // 2950 twips are 197 pixels at 96 dpi.
        QTest::newRow("széles") << 1280 << 96.0 << 1083 << 197;
        QTest::newRow("keskeny: négyötöd") << 800 << 96.0 << 640 << 160;
        QTest::newRow("nagy felbontás") << 1600 << 192.0 << 1280 << 320;
        // A zero width gives both areas zero, with no negative remainder.
        QTest::newRow("üres") << 0 << 96.0 << 0 << 0;
    }
    void layoutGivesTheBannerTheRestOfTheWidth() {
        QFETCH(int, width);
        QFETCH(double, dpi);
        QFETCH(int, picture);
        QFETCH(int, banner);
        const MainAreas areas = MainLayout(width, dpi);
        QCOMPARE(areas.pictureWidth, picture);
        QCOMPARE(areas.bannerWidth, banner);
    }

    // The layout is applied on resize, so QTRY_COMPARE waits until picture and banner together
    // fill the central widget.
    void layoutIsAppliedToTheWindow() {
        auto window = loggedIn();
        QVERIFY(window);
        window->resize(1200, 800);
        QTRY_COMPARE(window->startPicture()->width() + window->bannerPane()->width(),
                     window->centralWidget()->width());
        // The rule is recomputed from the central widget's real width and the window's logical
        // dpi, so the check holds at any screen resolution.
        const MainAreas areas = MainLayout(window->centralWidget()->width(), window->logicalDpiX());
        QCOMPARE(window->startPicture()->width(), areas.pictureWidth);
        QCOMPARE(window->bannerPane()->height(), window->startPicture()->height());
        // No start button may reach outside the picture after the resize.
        for (const StartButton& definition : StartButtons::all()) {
            const QRect place = window->startPicture()->button(definition.name)->geometry();
            QVERIFY2(window->startPicture()->rect().contains(place), qPrintable(definition.name));
        }
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot in order.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
