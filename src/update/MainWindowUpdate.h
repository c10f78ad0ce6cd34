#pragma once

#include "update/ProgramUpdate.h"
#include "update/UpdateProgressWindow.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class AppContext;
class BannerUpdate;
class frmFOFORM;

// Joins the program update to the main window: the automatic check at its
// first activation, "Frissítés letöltése", and the banner page in its pane.
//
// The automatic check runs in the background: the user works on while it
// downloads, and it unpacks, asks or reports only when no command runs. The
// menu's check is a command like the others and holds the main window's
// commands until it ends; the windows stay responsive meanwhile. Either is
// stopped with the progress window's "Mégse".
class MainWindowUpdate : public QObject {
  public:
    MainWindowUpdate(AppContext& context, frmFOFORM& window);
    ~MainWindowUpdate() override;
    MainWindowUpdate(const MainWindowUpdate&) = delete;
    MainWindowUpdate& operator=(const MainWindowUpdate&) = delete;

    // Ends the program once the setup program runs, so that the setup can
    // replace the program's files; by default closes the window and quits.
    std::function<void()> endProgram;

    // UpdateRun: true when nothing further is needed or the setup program was
    // started. The automatic check returns at once, true; the manual one when
    // it has ended. A manual check takes over from an automatic one still running.
    bool UpdateRun(UpdateMode mode);

    // Whether a check or a banner download runs.
    bool checking() const;

  private:
    void refreshBanner(std::function<void()> then);
    void bannerDone();
    void whenNoCommandRuns(std::function<void()> rest);

    AppContext& context_;
    frmFOFORM& window_;
    UpdateProgressWindow updateProgress_;
    UpdateProgressWindow bannerProgress_;
    QPointer<ProgramUpdate> update_;
    QPointer<BannerUpdate> banner_;
    // What waits for the banner download under way.
    std::vector<std::function<void()>> afterBanner_;
};
