#include "app/frmFOFORM.h"

#include "app/CodeFrame.h"
#include "app/DownloadStop.h"
#include "app/EditorOutputs.h"
#include "app/MainLayout.h"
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

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>
#include <optional>

namespace {

// The product title drawn large, with a grey shadow below and to the right.
class TitleLabel : public QWidget {
  public:
    TitleLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        QFont big = font();
        big.setPointSize(26);
        big.setBold(true);
        big.setItalic(true);
        setFont(big);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text_) + 16, metrics.height() + 10};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRect area = rect().adjusted(12, 0, -4, -4);
        painter.setPen(QColor(0x90, 0x90, 0x90));
        painter.drawText(area.translated(3, 3), Qt::AlignLeft | Qt::AlignVCenter, text_);
        painter.setPen(QColor(0x1f, 0x4e, 0x79));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

  private:
    QString text_;
};

// A small calendar sheet for the "Naptár" button.
QIcon calendarPicture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(3.5, 5.5, 25, 23), 3, 3);
    painter.setBrush(QColor(200, 40, 40));
    painter.drawRect(QRectF(3.5, 5.5, 25, 6));
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.drawRect(QRectF(7 + column * 5.5, 14 + row * 4.5, 3, 2.5));
    return QIcon(pixmap);
}

// The entries only the administrator login shows.
const QStringList& administratorEntries() {
    static const QStringList names{
        QStringLiteral("mnuBelepoKodok"),   QStringLiteral("mnuNyomtatoLeurites"),
        QStringLiteral("mnuHibakereses"),   QStringLiteral("mnuAdatbazisEgyesites"),
        QStringLiteral("mnuTeaorValtozat"), QStringLiteral("mnuLetoltesStop")};
    return names;
}

}  // namespace

frmFOFORM::frmFOFORM(AppContext& context, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      context_(context),
      menuBusy_(context),
      flows_(context, menuBusy_, {}) {
    calculatorSearch = CalculatorSearch::desktop(context_.supportLib());
    openWithDesktop = [](const QString& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    setObjectName(QStringLiteral("frmFOFORM"));
    setWindowTitle(context_.messages().programTitle());
    buildMenus();
    buildToolbar();
    buildCentre();
    connectStartButtons();
    flows_.windows() = realWindows();
    menuBusy_.hideBanner = [this] { hideBanner(); };
    menuBusy_.showBanner = [this] { showBanner(); };
    setEnabled(false);
    if (const QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
}

frmFOFORM::~frmFOFORM() = default;

QAction* frmFOFORM::addEntry(QMenu* menu, const QString& name, const QString& caption,
                             std::function<void()> action, const QKeySequence& shortcut) {
    auto* entry = new QAction(caption, this);
    entry->setObjectName(name);
    if (!shortcut.isEmpty()) entry->setShortcut(shortcut);
    if (action) connect(entry, &QAction::triggered, this, std::move(action));
    if (menu != nullptr)
        menu->addAction(entry);
    else
        menuBar()->addAction(entry);
    actions_.insert(name, entry);
    return entry;
}

void frmFOFORM::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addEntry(
        file, QStringLiteral("mnuNyomtatoBeallitas"), QStringLiteral("Nyomtató&beállítás"),
        [this] { MenuPrinterSetup(menuBusy_, this); }, QKeySequence(QStringLiteral("Ctrl+S")));
    addEntry(
        file, QStringLiteral("mnuKilepes"), QStringLiteral("&Kilépés"), [this] { askExit(); },
        QKeySequence(QStringLiteral("Ctrl+K")));

    addEntry(nullptr, QStringLiteral("mnuBeadvanyok"), QStringLiteral("&BEADVÁNYOK(nyilvántartás)"),
             [this] { flows_.openRegister(true); });

    QMenu* service = menuBar()->addMenu(QStringLiteral("&Szervíz"));
    service->setObjectName(QStringLiteral("mnuSzerviz"));
    addEntry(service, QStringLiteral("mnuJavitas"), QStringLiteral("&Javítás"),
             [this] { mnuJavitas_Click(context_, menuBusy_); });
    addEntry(service, QStringLiteral("mnuTomorites"), QStringLiteral("&Tömörítés"),
             [this] { mnuTomorites_Click(context_, menuBusy_); });
    addEntry(service, QStringLiteral("mnuMentes"), QStringLiteral("&Mentés/Visszatöltés"),
             [this] { mnuMentes_Click(context_, menuBusy_, this); });
    addEntry(service, QStringLiteral("mnuBelepoKodok"), QStringLiteral("&Belépő kódok"),
             [this] { mnuBelepoKodok_Click(context_, menuBusy_); });
    addEntry(service, QStringLiteral("mnuNyomtatoLeurites"),
             QStringLiteral("&Nyomtató file leürítés"),
             [this] { mnuNyomtatoLeurites_Click(context_, menuBusy_); });
    // Kept for the administrator's habits: the entry has never done anything.
    addEntry(service, QStringLiteral("mnuHibakereses"), QStringLiteral("&Hibakeresés"));
    addEntry(service, QStringLiteral("mnuAdatbazisEgyesites"),
             QStringLiteral("&Adatbázis egyesítés"),
             [this] { mnuAdatbazisEgyesites_Click(context_, menuBusy_, *fraKodok); });
    addEntry(service, QStringLiteral("mnuTeaorValtozat"),
             QStringLiteral("TEÁOR-&változat váltása…"),
             [this] { mnuTeaorValtozat_Click(context_, menuBusy_); });

    QMenu* masters = menuBar()->addMenu(QStringLiteral("&Törzsek"));
    masters->setObjectName(QStringLiteral("mnuTorzsek"));
    addEntry(masters, QStringLiteral("mnuAlairok"), QStringLiteral("&Aláírók, képviselők"),
             [this] { openSignatories(); });

    addEntry(nullptr, QStringLiteral("mnuTeaorVarazslo"), QStringLiteral("&TEÁOR Varázsló"),
             [this] { openTeaorWizard(); });
    addEntry(nullptr, QStringLiteral("mnuTeaorKulcs25"), QStringLiteral("TEÁOR'&25 fordítókulcs"),
             [this] { openTeaorKey25(); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Eszközök"));
    tools->setObjectName(QStringLiteral("mnuEszkozok"));
    addEntry(tools, QStringLiteral("mnuNapiJotanacs"), QStringLiteral("Napi &jótanács"),
             [this] { openTips(true); });
    addEntry(tools, QStringLiteral("mnuFrissites"), QStringLiteral("&Frissítés letöltése"),
             [this] { downloadUpdate(); });
    addEntry(tools, QStringLiteral("mnuLetoltesStop"), QStringLiteral("&Letöltés stop"),
             [this] { stopDownloads(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Segítség"));
    help->setObjectName(QStringLiteral("mnuSegitseg"));
    addEntry(help, QStringLiteral("mnuKezelesi"), QStringLiteral("&Kezelési segédlet"),
             [this] { openManual(); });
    addEntry(
        help, QStringLiteral("mnuNevjegy"), QStringLiteral("&Névjegy"), [this] { openAbout(true); },
        QKeySequence(QStringLiteral("Ctrl+A")));

    for (const QString& name : administratorEntries()) actions_.value(name)->setVisible(false);
}

void frmFOFORM::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Eszköztár"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(32, 32));
    const auto add = [this](const QString& key, const QString& toolTip, QStyle::StandardPixmap icon,
                            std::function<void()> action) {
        QAction* button = Toolbar1->addAction(style()->standardIcon(icon), toolTip);
        button->setObjectName(key);
        button->setToolTip(toolTip);
        if (action)
            connect(button, &QAction::triggered, this, std::move(action));
        else
            button->setEnabled(false);
        actions_.insert(key, button);
    };
    add(QStringLiteral("PageWork"), QStringLiteral("Nyomtatvány kitöltés /ADATFELVITEL/"),
        QStyle::SP_FileDialogDetailedView, [this] { flows_.openRegister(false); });
    add(QStringLiteral("Tippek"), QStringLiteral("Tippek"), QStyle::SP_MessageBoxInformation,
        [this] { openTips(false); });
    add(QStringLiteral("Naptar"), QStringLiteral("Naptár"), QStyle::SP_FileDialogInfoView,
        [this] { openCalendar(); });
    actions_.value(QStringLiteral("Naptar"))->setIcon(calendarPicture());
    add(QStringLiteral("Calc"), QStringLiteral("Számológép"), QStyle::SP_ComputerIcon,
        [this] { openCalculator(); });
    add(QStringLiteral("Nevjegy"), QStringLiteral("Készítette"), QStyle::SP_DialogHelpButton,
        [this] { openAbout(false); });
    add(QStringLiteral("Kilep"), QStringLiteral("Kilépés"), QStyle::SP_DialogCloseButton,
        [this] { close(); });
}

void frmFOFORM::buildCentre() {
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    lblCim = new TitleLabel(context_.messages().programTitle(), centre);
    lblCim->setObjectName(QStringLiteral("lblCim"));
    layout->addWidget(lblCim);

    auto* area = new QHBoxLayout;
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    Picture1 = new StartPicture(context_.paths().backgroundPicture(), centre);
    BannerPane = new QFrame(centre);
    BannerPane->setObjectName(QStringLiteral("BannerPane"));
    BannerPane->setFrameShape(QFrame::StyledPanel);
    BannerPane->setStyleSheet(QStringLiteral("QFrame#BannerPane { background-color: #f4f1e8; }"));
    auto* bannerLayout = new QVBoxLayout(BannerPane);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    bannerLayout->setSpacing(0);
    BannerPicture = new QLabel(BannerPane);
    BannerPicture->setObjectName(QStringLiteral("BannerPicture"));
    BannerPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    BannerPicture->hide();
    WebBrowser1 = new QTextBrowser(BannerPane);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setFrameShape(QFrame::NoFrame);
    WebBrowser1->setOpenExternalLinks(true);
    bannerLayout->addWidget(BannerPicture);
    bannerLayout->addWidget(WebBrowser1, 1);
    QSizePolicy keepPlace = BannerPane->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    BannerPane->setSizePolicy(keepPlace);
    area->addWidget(Picture1, 0, Qt::AlignTop);
    area->addWidget(BannerPane, 0, Qt::AlignTop);
    area->addStretch(1);
    layout->addLayout(area, 1);

    ProgressBar1 = new QProgressBar(centre);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    QSizePolicy keepBar = ProgressBar1->sizePolicy();
    keepBar.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepBar);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);
    fraKodok = new CodeFrame(centre);
    setCentralWidget(centre);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    Panel1 = new QLabel(
        QStringLiteral("Üdvözöljük az %1 programban!").arg(context_.messages().programTitle()),
        statusBar());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    statusBar()->addWidget(Panel1, 1);
}

void frmFOFORM::connectStartButtons() {
    using namespace StartButtons;
    connect(Picture1->button(kRegister), &QPushButton::clicked, this,
            [this] { flows_.openRegister(true); });
    const std::pair<QString, int> flows[] = {{kNewRequest, StartFlow::NewRequest},
                                             {kStoredRequest, StartFlow::StoredRequest},
                                             {kNewCompany, StartFlow::NewCompany},
                                             {kStoredCompany, StartFlow::StoredCompany}};
    for (const auto& [name, flow] : flows)
        connect(Picture1->button(name), &QPushButton::clicked, this,
                [this, flow = flow] { flows_.run(flow); });
}

frmTORZSTEAORSZVAR* frmFOFORM::picker() {
    if (picker_ == nullptr) picker_ = new frmTORZSTEAORSZVAR(context_, this);
    return picker_;
}

FlowWindows frmFOFORM::realWindows() {
    FlowWindows windows;
    windows.companyChooser = [this] {
        frmCegValaszt chooser(context_, ProgressBar1, this);
        ShowCentered(&chooser, {}, 1);
    };
    windows.submissionChooser = [this] {
        frmDokValaszt chooser(context_, ProgressBar1, this);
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
    if (!TipCycle(context_.paths().tipsIni(), context_.messages()).showAtStart()) return;
    frmTip tips(context_, this);
    ShowCentered(&tips, {}, 1);
}

QWidget* frmFOFORM::bannerPane() const {
    return BannerPane;
}

void frmFOFORM::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activated_ || !isEnabled()) return;
    activated_ = true;
    firstActivation();
}

void frmFOFORM::firstActivation() {
    const bool administrator = context_.administrator;
    showBannerPicture();
    applyLayout();
    for (const QString& name : administratorEntries())
        actions_.value(name)->setVisible(administrator);
    actions_.value(QStringLiteral("mnuFrissites"))->setVisible(true);
    // After the window has been painted: the check may take a while and ask questions.
    QTimer::singleShot(0, this, [this, administrator] {
        if (!administrator && !DownloadStopped(context_.paths()) && updateRunAutomatic)
            updateRunAutomatic();
        else if (bannerShow)
            bannerShow();
    });
}

void frmFOFORM::applyLayout() {
    QWidget* centre = centralWidget();
    const int height =
        centre->height() - lblCim->sizeHint().height() - ProgressBar1->sizeHint().height();
    const MainAreas areas = MainLayout(centre->width(), logicalDpiX());
    Picture1->setFixedSize(areas.pictureWidth, std::max(height, Picture1->minimumHeight()));
    BannerPane->setFixedSize(areas.bannerWidth, Picture1->height());
}

void frmFOFORM::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (activated_) applyLayout();
}

void frmFOFORM::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !activated_) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
        applyLayout();
}

void frmFOFORM::hideBanner() {
    if (bannerStop) bannerStop();
    BannerPane->hide();
}

void frmFOFORM::showBanner() {
    if (DownloadStopped(context_.paths())) return;
    BannerPane->show();
    showBannerPicture();
    if (bannerRefresh)
        bannerRefresh();
    else if (bannerShow)
        bannerShow();
}

void frmFOFORM::showBannerPicture() {
    const QString picture = context_.paths().bannerPicture();
    if (QFileInfo::exists(picture)) {
        BannerPicture->setPixmap(QPixmap(picture));
        BannerPicture->show();
    } else {
        BannerPicture->clear();
        BannerPicture->hide();
    }
}

void frmFOFORM::askExit() {
    if (context_.messages().askYesNo(QStringLiteral("Biztos, hogy ki akar lépni a programból?"),
                                     QStringLiteral("Kilépés"), Msg::Answer::No))
        close();
}

void frmFOFORM::closeEvent(QCloseEvent* event) {
    if (bannerStop) bannerStop();
    event->accept();
}

void frmFOFORM::stopDownloads() {
    if (menuBusy_.busy()) return;
    if (!WriteDownloadStop(context_.paths(), context_.clock().today()))
        context_.messages().error(
            QStringLiteral("A letöltés leállítása nem sikerült, a(z) %1 fájl nem írható!")
                .arg(QDir::toNativeSeparators(context_.paths().downloadStopMark())),
            QStringLiteral("Figyelem"));
}

void frmFOFORM::downloadUpdate() {
    if (menuBusy_.busy()) return;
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
    frmNaptar calendar(context_, this);
    ShowCentered(&calendar, {}, 1);
}

void frmFOFORM::openTips(bool fromMenu) {
    if (menuBusy_.busy()) return;
    std::optional<MenuBusy::Hold> hold;
    if (fromMenu) hold.emplace(menuBusy_);
    frmTip tips(context_, this);
    ShowCentered(&tips, {}, 1);
}

void frmFOFORM::openCalculator() {
    if (menuBusy_.busy()) return;
    RunCalculator(calculatorSearch, context_.messages());
}

void frmFOFORM::openManual() {
    if (menuBusy_.busy()) return;
    const MenuBusy::Hold hold(menuBusy_);
    OpenManual(context_.paths(), context_.messages(), openWithDesktop);
}

void frmFOFORM::openAbout(bool fromMenu) {
    if (menuBusy_.busy()) return;
    std::optional<MenuBusy::Hold> hold;
    if (fromMenu) hold.emplace(menuBusy_);
    frmAbout about(this);
    ShowCentered(&about, {}, 1);
}
