#pragma once

#include "app/GuidedFlows.h"
#include "app/MainCentre.h"
#include "app/MainMenus.h"
#include "app/MenuBusy.h"
#include "tools/Calculator.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class AppContext;
class CodeFrame;
class QAction;
class QLabel;
class QProgressBar;
class QTextBrowser;
class StartPicture;
class frmTORZSTEAORSZVAR;

// The program's main window: menus, toolbar, the title, the background picture
// with the five start buttons, the banner pane, the choosers' progress bar and
// the status bar. It stores nothing itself; every command opens its windows
// modally, one command at a time (MenuBusy), with the banner pane out of the
// way meanwhile. Created disabled at start-up; the login enables and shows it.
// Closing it in any way ends the program.
//
// Its parts: the menus and the tool bar (MainMenus), the centre with the
// title, the start picture, the banner pane and the progress bar
// (MainCentre), and the status bar StatusBar1 with Panel1. The window joins
// them: what each command does, and the banner pane's showing and hiding.
class frmFOFORM : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmFOFORM(AppContext& context, QWidget* parent = nullptr);
    ~frmFOFORM() override;

    // The login let a user in: enable the window, show it and give it the focus.
    void loginSucceeded();
    // The end of the login: the tip of the day when it is to appear at every start.
    void openStartTips();

    // The program update (set by the program, not by the window, so that a
    // window on its own never reaches the network): the automatic check at the
    // first activation, the manual one of "Frissítés letöltése", showing the
    // banner page, refreshing it after commands, and stopping it. Without them
    // the banner pane shows only the banner picture when there is one.
    std::function<void()> updateRunAutomatic;
    std::function<void()> updateRunManual;
    std::function<void()> bannerShow;
    std::function<void()> bannerRefresh;
    std::function<void()> bannerStop;

    // Where the calculator button looks for the desktop's calculator.
    CalculatorSearch calculatorSearch;
    // Hands a file to the desktop's viewer; true when one took it.
    std::function<bool(const QString& file)> openWithDesktop;

    GuidedFlows& flows() { return flows_; }
    MenuBusy& menuBusy() { return menuBusy_; }
    QProgressBar* chooserProgress() const { return centre_->progressBar(); }
    CodeFrame* codeFrame() const { return centre_->codeFrame(); }
    StartPicture* startPicture() const { return centre_->startPicture(); }
    // A menu entry or toolbar action by its name, or null.
    QAction* menuEntry(const QString& name) const { return menus_->entry(name); }
    QWidget* bannerPane() const;
    // The banner page and the banner picture above it, inside the banner pane.
    QTextBrowser* bannerBrowser() const { return centre_->bannerBrowser(); }
    QLabel* bannerPicture() const { return centre_->bannerPicture(); }

    // The run's master-data picker, shared by the register windows.
    frmTORZSTEAORSZVAR* picker();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildStatusBar();
    void run(MainCommand command);
    void connectStartButtons();
    FlowWindows realWindows();
    void firstActivation();
    void hideBanner();
    void showBanner();
    void askExit();
    void stopDownloads();
    void downloadUpdate();
    void openCalendar();
    void openTips(bool fromMenu);
    void openCalculator();
    void openManual();
    void openAbout(bool fromMenu);
    void openSignatories();
    void openTeaorWizard();
    void openTeaorKey25();

    AppContext& context_;
    MenuBusy menuBusy_;
    GuidedFlows flows_;
    bool activated_ = false;
    frmTORZSTEAORSZVAR* picker_ = nullptr;
    MainMenus* menus_ = nullptr;
    MainCentre* centre_ = nullptr;
    QLabel* Panel1 = nullptr;
};
