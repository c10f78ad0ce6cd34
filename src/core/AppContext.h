#pragma once

#include "core/BusyIndicator.h"
#include "core/Clock.h"
#include "core/DriveKind.h"
#include "core/Messages.h"
#include "core/ProgramPaths.h"
#include "core/Settings.h"
#include "core/SupportLib.h"

#include <QDate>
#include <QString>
#include <memory>

class KeptDataFiles;

// The program-wide values, created once in main and handed to every window and
// operation that needs them. The only program-wide object there is.
class AppContext {
  public:
    AppContext(ProgramPaths paths, Settings settings, Prompter& prompter, const Clock& clock)
        : paths_(std::move(paths)),
          settings_(std::move(settings)),
          prompter_(prompter),
          messages_(prompter_),
          supportLib_(messages_),
          clock_(clock) {}

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    ProgramPaths& paths() { return paths_; }
    const ProgramPaths& paths() const { return paths_; }
    const Settings& settings() const { return settings_; }
    Messages& messages() { return messages_; }
    Prompter& prompter() { return prompter_; }
    const SupportLib& supportLib() const { return supportLib_; }
    const Clock& clock() const { return clock_; }

    // Shows the user that a long operation runs (the wait cursor in the
    // program); logic marks its busy stretches through a BusyScope.
    BusyIndicator& busyIndicator() const { return *busyIndicator_; }
    void setBusyIndicator(BusyIndicator& indicator) { busyIndicator_ = &indicator; }

    // Tells a removable drive from a fixed one (the backup dialog's disk prompts).
    const DriveKind& driveKind() const { return *driveKind_; }
    void setDriveKind(const DriveKind& kind) { driveKind_ = &kind; }

    // Program-wide state.
    QString serviceWord;
    QString workingYear;
    QString loginName;
    QString loginPassword;
    // The password of the database server's role, typed at login when libpq's
    // own files (~/.pgpass, PGPASSFILE, a service file) give none. Kept in
    // memory for the run only: it is never written anywhere.
    QString serverPassword;
    bool administrator = false;
    int entryCode = 0;
    int previousEntryCode = 0;
    bool menuBusy = false;
    int startFlow = 0;
    int currentCegkod = 0;
    int currentDokkod = 0;
    int workCegkod = 0;
    int workDokkod = 0;
    int windowResult = 0;
    int registerAction = 0;
    int registerTarget = 0;
    // The register browser's success mark (lblMindenOK): set by the register
    // record operations when they stored or deleted something.
    bool mindenOK = false;
    QString calendarDate;
    // What the last 13T201T export wrote successfully, for its failure message.
    QString lastExported;
    // The day a banner download failed in this run: the banner pane is refreshed
    // after every command, and a server that cannot be reached would otherwise
    // be tried, and its failure reported, after each of them.
    QDate bannerFailedOn;
    // Held while the program runs: shows the other copies on the data folder
    // that this copy is alive (set by the entry-code steps).
    std::shared_ptr<void> runningMark;
    // Data files kept open for the run (the store's KeptDataFiles), made on
    // first use.
    std::shared_ptr<KeptDataFiles> keptDataFiles;

    QString dataFolder() const { return paths_.dataFolder(); }

  private:
    ProgramPaths paths_;
    Settings settings_;
    Prompter& prompter_;
    Messages messages_;
    SupportLib supportLib_;
    const Clock& clock_;
    BusyIndicator* busyIndicator_ = &BusyIndicator::none();
    const DriveKind* driveKind_ = &DriveKind::platform();
};
