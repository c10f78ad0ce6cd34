#pragma once

#include "update/ProgramUpdate.h"

#include <functional>

class AppContext;
class frmFOFORM;

// Joins the program update to the main window: the automatic check at its
// first activation, "Frissítés letöltése", and the banner page in its pane.
class MainWindowUpdate {
  public:
    MainWindowUpdate(AppContext& context, frmFOFORM& window);

    // Ends the program once the setup program runs, so that the setup can
    // replace the program's files; by default closes the window and quits.
    std::function<void()> endProgram;

    // UpdateRun: true when nothing further is needed or the setup program was started.
    bool UpdateRun(UpdateMode mode);

  private:
    AppContext& context_;
    frmFOFORM& window_;
};
