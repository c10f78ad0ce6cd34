/*
 * Assembles the main window from menus, a centre pane and a status bar, and routes each menu,
 * toolbar and start-picture command to a handler that opens its window modally on the stack.
 * menuBusy_ serialises commands: handlers return at once while it is busy, and several take a
 * MenuBusy::Hold for their duration. menuBusy_ is given the hideBanner and showBanner hooks. The
 * window starts disabled; after loginSucceeded enables and shows it, the first showEvent runs
 * firstActivation once, which lays out the centre and defers the update check or banner to the
 * event loop. The update and banner hooks are std::function members tested before every call.
 */
#include "app/frmFOFORM.h"

#include "app/CodeFrame.h"
#include "app/DownloadStop.h"
#include "app/EditorOutputs.h"
#include "app/StartButtons.h"
#include "app/StartPicture.h"
#include "app/WindowRoutines.h"
#include "core/AppContext.h"
#include "export/PrinterDialog.h"
#include "maintenance/MaintenanceMenu.h"
#include "reference/frmTEAOR0825.h"
#include "reference/frmTEAOR_NEW_OLD.h"
#include "reference/frmTJogKepvGrid.h"
#include "reference/frmTORZSTEAORSZVAR.h"
#include "register/FlowValues.h"
#include "register/frmCegValaszt.h"
#include "register/frmCegbej.h"
#include "register/frmDokValaszt.h"
#include "register/frmNaptar.h"
#include "register/frmUjCegRogzit.h"
#include "register/frmUjDokrogzit.h"
#include "tools/ManualFiles.h"
#include "tools/TipCycle.h"
#include "tools/frmAbout.h"
#include "tools/frmTip.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QWindowStateChangeEvent>
#include <optional>

// With CustomizeWindowHint only the listed hints apply: a title bar, system menu, minimise and
// close buttons, but no maximise button. flows_ is declared after menuBusy_, so the reference it
// receives is to a constructed object.
frmFOFORM::frmFOFORM(AppContext& context, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      context_(context),
      menuBusy_(context),
      flows_(context, menuBusy_, {}) {
    // Defaults for the two public hooks: the calculator is searched for on the desktop, and files
    // open through QDesktopServices.
    calculatorSearch = CalculatorSearch::desktop(context_.supportLib());
    openWithDesktop = [](const QString& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    setObjectName(QStringLiteral("frmFOFORM"));
    setWindowTitle(context_.messages().programTitle());
    menus_ = new MainMenus(*this);
    connect(menus_, &MainMenus::chosen, this, &frmFOFORM::run);
    centre_ = new MainCentre(context_.messages().programTitle(),
                             context_.paths().backgroundPicture(), this);
    setCentralWidget(centre_);
    buildStatusBar();
    connectStartButtons();
    // Gives the guided flows the real window openers, each building its window on the stack and
    // showing it modally.
    flows_.windows() = realWindows();
    menuBusy_.hideBanner = [this] { hideBanner(); };
    menuBusy_.showBanner = [this] { showBanner(); };
    // Stays disabled until loginSucceeded; showEvent also skips the first activation while the
    // window is disabled.
    setEnabled(false);
    // Fills the available area of its screen rather than opening at a default size.
    if (const QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
}

frmFOFORM::~frmFOFORM() = default;

void frmFOFORM::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    Panel1 = new QLabel(
        QStringLiteral("Üdvözöljük az %1 programban!").arg(context_.messages().programTitle()),
        statusBar());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    statusBar()->addWidget(Panel1, 1);
}

// Each case hands off to one handler. The register entry passes true to openRegister, as the start
// picture's register button does, and FormWork passes false.
void frmFOFORM::run(MainCommand command) {
    switch (command) {
        case MainCommand::PrinterSetup:
            return MenuPrinterSetup(menuBusy_, this);
        case MainCommand::AskExit:
            return askExit();
        case MainCommand::Register:
            flows_.openRegister(true);
            return;
        case MainCommand::Repair:
            return mnuJavitas_Click(context_, menuBusy_);
        case MainCommand::Compact:
            return mnuTomorites_Click(context_, menuBusy_);
        case MainCommand::Backup:
            return mnuMentes_Click(context_, menuBusy_, this);
        case MainCommand::EntryCodes:
            return mnuBelepoKodok_Click(context_, menuBusy_);
        case MainCommand::PrintFilePurge:
            return mnuNyomtatoLeurites_Click(context_, menuBusy_);
        case MainCommand::Merge:
            return mnuAdatbazisEgyesites_Click(context_, menuBusy_, *centre_->codeFrame());
        case MainCommand::SwitchClassification:
            return mnuTeaorValtozat_Click(context_, menuBusy_);
        case MainCommand::Signatories:
            return openSignatories();
        case MainCommand::TeaorWizard:
            return openTeaorWizard();
        case MainCommand::TeaorKey25:
            return openTeaorKey25();
        case MainCommand::MenuTips:
            return openTips(true);
        case MainCommand::DownloadUpdate:
            return downloadUpdate();
        case MainCommand::StopDownloads:
            return stopDownloads();
        case MainCommand::Manual:
            return openManual();
        case MainCommand::MenuAbout:
            return openAbout(true);
        case MainCommand::FormWork:
            flows_.openRegister(false);
            return;
        case MainCommand::ToolbarTips:
            return openTips(false);
        case MainCommand::Calendar:
            return openCalendar();
        case MainCommand::Calculator:
            return openCalculator();
        case MainCommand::ToolbarAbout:
            return openAbout(false);
        case MainCommand::Close:
            close();
            return;
    }
}

void frmFOFORM::connectStartButtons() {
    using namespace StartButtons;
    StartPicture* picture = centre_->startPicture();
    connect(picture->button(kRegister), &QPushButton::clicked, this,
            [this] { flows_.openRegister(true); });
    // The four flow buttons are wired in one loop. The flow is copied into each lambda by
    // init-capture, since a structured binding cannot be captured directly before C++20.
    const std::pair<QString, int> flows[] = {{kNewRequest, StartFlow::NewRequest},
                                             {kStoredRequest, StartFlow::StoredRequest},
                                             {kNewCompany, StartFlow::NewCompany},
                                             {kStoredCompany, StartFlow::StoredCompany}};
    for (const auto& [name, flow] : flows)
        connect(picture->button(name), &QPushButton::clicked, this,
                [this, flow = flow] { flows_.run(flow); });
}

frmTORZSTEAORSZVAR* frmFOFORM::picker() {
    // Created on first use and parented to the main window, so the register windows of a run share
    // one picker that lives as long as the main window.
    if (picker_ == nullptr) picker_ = new frmTORZSTEAORSZVAR(context_, this);
    return picker_;
}

FlowWindows frmFOFORM::realWindows() {
    FlowWindows windows;
    windows.companyChooser = [this] {
        frmCegValaszt chooser(context_, centre_->progressBar(), this);
        // Mode 1 is odd, so ShowCentered returns only after the chooser is closed, and the stack
        // object is then destroyed.
        ShowCentered(&chooser, {}, 1);
    };
    windows.submissionChooser = [this] {
        frmDokValaszt chooser(context_, centre_->progressBar(), this);
        ShowCentered(&chooser, {}, 1);
    };
    windows.newCompany = [this] {
        frmUjCegRogzit window(context_, this);
        ShowCentered(&window, {}, 1);
    };
    windows.newSubmission = [this] {
        frmUjDokrogzit window(context_, picker(), this);
        ShowCentered(&window, {}, 1);
    };
    windows.itemsEditor = [this](const ItemsEditorCall& call) {
        EditorOpener(context_, picker(), this)(call);
    };
    windows.registerBrowser = [this](const QString& callProg) {
        frmCegbej browser(context_, picker(), this);
        browser.callProg = callProg;
        // The browser's own editor opener is built with the browser in place of the main window.
        browser.openItemsEditor = EditorOpener(context_, picker(), &browser);
        ShowCentered(&browser, {}, 1);
    };
    return windows;
}

void frmFOFORM::loginSucceeded() {
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

void frmFOFORM::openStartTips() {
    // Returns without a window when TipCycle says the tips are not to appear at start.
    if (!TipCycle(context_.paths().tipsIni(), context_.messages()).showAtStart()) return;
    frmTip tips(context_, this);
    ShowCentered(&tips, {}, 1);
}

QWidget* frmFOFORM::bannerPane() const {
    return centre_->bannerPane();
}

void frmFOFORM::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs once, and only for a show while enabled, so a show before the login cannot trigger it.
    if (activated_ || !isEnabled()) return;
    activated_ = true;
    firstActivation();
}

void frmFOFORM::firstActivation() {
    const bool administrator = context_.administrator;
    centre_->showBannerPicture(context_.paths().bannerPicture());
    centre_->applyLayout();
    menus_->showAdministratorEntries(administrator);
    // mnuFrissites is made visible for administrators and other users alike.
    menus_->entry(QStringLiteral("mnuFrissites"))->setVisible(true);
    // After the window has been painted: the check may take a while and ask questions.
    QTimer::singleShot(0, this, [this, administrator] {
        if (!administrator && !DownloadStopped(context_.paths()) && updateRunAutomatic)
            updateRunAutomatic();
        else if (bannerShow)
            bannerShow();
    });
}

void frmFOFORM::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Layout follows resizes only after the first activation has built it.
    if (activated_) centre_->applyLayout();
}

void frmFOFORM::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !activated_) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Lays the centre out again whenever the window leaves the minimised state, for example on
    // restore to normal or maximised.
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
        centre_->applyLayout();
}

void frmFOFORM::hideBanner() {
    // The banner is stopped before its pane is hidden.
    if (bannerStop) bannerStop();
    centre_->bannerPane()->hide();
}

void frmFOFORM::showBanner() {
    // A recorded download stop keeps the banner pane hidden.
    if (DownloadStopped(context_.paths())) return;
    centre_->bannerPane()->show();
    centre_->showBannerPicture(context_.paths().bannerPicture());
    // Prefers refreshing the banner page; without a refresh hook the page is shown anew.
    if (bannerRefresh)
        bannerRefresh();
    else if (bannerShow)
        bannerShow();
}

void frmFOFORM::askExit() {
    // No is passed as the default answer; only a yes closes the window.
    if (context_.messages().askYesNo(QStringLiteral("Biztos, hogy ki akar lépni a programból?"),
                                     QStringLiteral("Kilépés"), Msg::Answer::No))
        close();
}

void frmFOFORM::closeEvent(QCloseEvent* event) {
    // Closing by any route stops the banner, and the close is accepted unconditionally.
    if (bannerStop) bannerStop();
    event->accept();
}

void frmFOFORM::stopDownloads() {
    if (menuBusy_.busy()) return;
    // The stop mark is written with today's date from the context clock; a failed write is
    // reported with the mark's path.
    if (!WriteDownloadStop(context_.paths(), context_.clock().today()))
        context_.messages().error(
            QStringLiteral("A letöltés leállítása nem sikerült, a(z) %1 fájl nem írható!")
                .arg(QDir::toNativeSeparators(context_.paths().downloadStopMark())),
            Messages::warningTitle());
}

void frmFOFORM::downloadUpdate() {
    if (menuBusy_.busy()) return;
    // The Hold keeps menuBusy_ busy until this function returns, so no other command starts while
    // the update runs.
    const MenuBusy::Hold hold(menuBusy_);
    if (updateRunManual) updateRunManual();
}

void frmFOFORM::openSignatories() {
    if (menuBusy_.busy()) return;
    const MenuBusy::Hold hold(menuBusy_);
    frmTJogKepvGrid signatories(context_, picker(), this);
    ShowCentered(&signatories, {}, 1);
}

// For reference only: opened from here, the window stores nothing.
void frmFOFORM::openTeaorWizard() {
    if (menuBusy_.busy()) return;
    const MenuBusy::Hold hold(menuBusy_);
    frmTEAOR_NEW_OLD wizard(context_, this);
    ShowCentered(&wizard, {}, 1);
}

// For reference as well: what each TEÁOR'08 class becomes in TEÁOR'25.
void frmFOFORM::openTeaorKey25() {
    if (menuBusy_.busy()) return;
    const MenuBusy::Hold hold(menuBusy_);
    frmTEAOR0825 key(context_, this);
    ShowCentered(&key, {}, 1);
}

void frmFOFORM::openCalendar() {
    if (menuBusy_.busy()) return;
    // Unlike the reference windows, the calendar takes no Hold.
    frmNaptar calendar(context_, this);
    ShowCentered(&calendar, {}, 1);
}

void frmFOFORM::openTips(bool fromMenu) {
    if (menuBusy_.busy()) return;
    // Only the menu entry takes a Hold; the toolbar button opens the tips without marking the
    // menus busy.
    std::optional<MenuBusy::Hold> hold;
    if (fromMenu) hold.emplace(menuBusy_);
    frmTip tips(context_, this);
    ShowCentered(&tips, {}, 1);
}

void frmFOFORM::openCalculator() {
    if (menuBusy_.busy()) return;
    // Runs without a Hold, passing the configured search so the calculator can be located.
    RunCalculator(calculatorSearch, context_.messages());
}

void frmFOFORM::openManual() {
    if (menuBusy_.busy()) return;
    const MenuBusy::Hold hold(menuBusy_);
    // The manual opens through the openWithDesktop hook.
    OpenManual(context_.paths(), context_.messages(), openWithDesktop);
}

void frmFOFORM::openAbout(bool fromMenu) {
    if (menuBusy_.busy()) return;
    std::optional<MenuBusy::Hold> hold;
    // As with the tips, only the menu entry holds menuBusy_.
    if (fromMenu) hold.emplace(menuBusy_);
    frmAbout about(this);
    ShowCentered(&about, {}, 1);
}
