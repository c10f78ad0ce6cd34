#pragma once

#include "app/GuidedFlows.h"
#include "app/MenuBusy.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class AppContext;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class StartPicture;
class frmTORZSTEAORSZVAR;

// The program's main window: menus, toolbar, the title, the background picture
// with the five start buttons, the banner pane, the choosers' progress bar and
// the status bar. It stores nothing itself; every command opens its windows
// modally, one command at a time (MenuBusy), with the banner pane out of the
// way meanwhile. Created disabled at start-up; the login enables and shows it.
// Closing it in any way ends the program.
//
// Controls: Toolbar1 (actions PageWork, Tippek, Naptar, Calc, Nevjegy, Kilep),
// lblCim, Picture1 (a StartPicture with the start buttons), BannerPane,
// ProgressBar1, StatusBar1 with Panel1; menus mnuFile, mnuSzerviz, mnuTorzsek,
// mnuEszkozok, mnuSegitseg and the entries named in menuEntry().
class frmFOFORM : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmFOFORM(AppContext& context, QWidget* parent = nullptr);
    ~frmFOFORM() override;

    // The login let a user in: enable the window, show it and give it the focus.
    void loginSucceeded();

    // The program update of a later version: the automatic check at the first
    // activation, and the banner page it shows. Without them the banner pane
    // shows the banner picture when there is one.
    std::function<void()> updateRunAutomatic;
    std::function<void()> bannerShow;
    std::function<void()> bannerStop;

    GuidedFlows& flows() { return flows_; }
    MenuBusy& menuBusy() { return menuBusy_; }
    QProgressBar* chooserProgress() const { return ProgressBar1; }
    StartPicture* startPicture() const { return Picture1; }
    // A menu entry or toolbar action by its name, or null.
    QAction* menuEntry(const QString& name) const { return actions_.value(name); }
    QWidget* bannerPane() const;

    // The run's master-data picker, shared by the register windows.
    frmTORZSTEAORSZVAR* picker();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void buildCentre();
    QAction* addEntry(QMenu* menu, const QString& name, const QString& caption,
                      std::function<void()> action = {}, const QKeySequence& shortcut = {});
    QAction* addLaterEntry(QMenu* menu, const QString& name, const QString& caption,
                           const QKeySequence& shortcut = {});
    void connectStartButtons();
    FlowWindows realWindows();
    void firstActivation();
    void applyLayout();
    void hideBanner();
    void showBanner();
    void showBannerPicture();
    void askExit();
    void stopDownloads();
    void openCalendar();
    void openSignatories();
    void openTeaorWizard();

    AppContext& context_;
    MenuBusy menuBusy_;
    GuidedFlows flows_;
    bool activated_ = false;
    frmTORZSTEAORSZVAR* picker_ = nullptr;
    QHash<QString, QAction*> actions_;

    QToolBar* Toolbar1 = nullptr;
    QWidget* lblCim = nullptr;
    StartPicture* Picture1 = nullptr;
    QLabel* BannerPane = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Panel1 = nullptr;
};
