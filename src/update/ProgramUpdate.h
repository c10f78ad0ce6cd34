#pragma once

#include "update/InternetConnection.h"
#include "update/UpdateVersions.h"
#include "update/WebDownload.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class AppContext;
class SignedArchive;
class UpdateProgress;

// The update check (UpdateRun): fetches the information file, decides from the
// versions whether to install, downloads and verifies the update archive,
// unpacks it and starts its setup program. Every failure ends the run with at
// most one information message.
//
// The run never blocks: its downloads go on while the windows work, each
// within the size and time limits of the settings, and the user may stop it.
// Only the archive's signed manifest says which version is installed.
class ProgramUpdate : public QObject {
    Q_OBJECT
  public:
    enum class Result {
        // Nothing further is needed: no update, or the user declined it.
        NothingToDo,
        // The setup program runs; the program is to end at once.
        SetupStarted,
        Failed,
        // The user stopped it.
        Stopped
    };

    ProgramUpdate(AppContext& context, UpdateProgress& progress, QObject* parent = nullptr);
    ~ProgramUpdate() override;

    // Step one of every run: refreshes the banner page, then calls done.
    std::function<void(std::function<void()> done)> bannerRefresh;
    // Runs the part of the run that unpacks, asks or reports once the user can
    // be interrupted; by default at once. A check in the background waits for
    // the command the user is in to end.
    std::function<void(std::function<void()> rest)> whenUserFree;

    // Starts the run; finished is emitted once, always later.
    void start(UpdateMode mode);
    // The user's stop: ends the run quietly, with nothing left of its downloads.
    void stop();
    bool running() const { return running_; }

  signals:
    void finished(ProgramUpdate::Result result);

  private:
    void fetchInformation();
    void decideByInformation();
    void fetchManifest();
    void decideBySignedVersion();
    void fetchArchive();
    void unpackAndStartSetup();
    bool askBeforeSetup();
    bool writeInstalledCopy();
    bool connectToInternet();

    void whenFree(std::function<void()> rest);
    void failDownload(DownloadOutcome outcome);
    void refuseArchive(const QString& text);
    void fail(const QString& text);
    void finish(Result result);

    AppContext& context_;
    UpdateProgress& progress_;
    UpdateMode mode_ = UpdateMode::Automatic;
    QString failureText_;
    bool reportOff_ = false;
    bool running_ = false;
    InternetConnection connection_;
    bool connected_ = false;
    std::unique_ptr<WebDownload> information_;
    std::unique_ptr<SignedArchive> archive_;
};

// UpdateRun: true when nothing further is needed or the setup program was started.
inline bool Succeeded(ProgramUpdate::Result result) {
    return result != ProgramUpdate::Result::Failed;
}
