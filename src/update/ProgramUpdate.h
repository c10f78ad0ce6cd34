#pragma once

#include "update/InternetConnection.h"

#include <QString>
#include <functional>

class AppContext;
class UpdateProgress;

enum class UpdateMode { Automatic, Manual };

// The update check (UpdateRun): fetches the information file, decides from the
// versions whether to install, downloads, verifies and unpacks the update
// archive and starts its setup program. Every failure ends the run with at
// most one information message.
class ProgramUpdate {
  public:
    enum class Result {
        // Nothing further is needed: no update, or the user declined it.
        NothingToDo,
        // The setup program runs; the program is to end at once.
        SetupStarted,
        Failed
    };

    ProgramUpdate(AppContext& context, UpdateProgress& progress);

    // Refreshes the banner page before the check (step one of every run).
    std::function<void()> bannerRefresh;

    Result run(UpdateMode mode);

  private:
    enum class Step { Go, Quiet, Fail };
    Step fetchInformation(UpdateMode mode);
    Step decide(UpdateMode mode);
    Step install(UpdateMode mode);
    Step askBeforeSetup(UpdateMode mode);
    bool connect();
    void cleanUp(bool quietly);

    AppContext& context_;
    UpdateProgress& progress_;
    QString failureText_;
    bool reportOff_ = false;
    InternetConnection connection_;
    bool connected_ = false;
};

// UpdateRun: true when nothing further is needed or the setup program was started.
inline bool Succeeded(ProgramUpdate::Result result) {
    return result != ProgramUpdate::Result::Failed;
}
