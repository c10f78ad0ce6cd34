/*
 * Binds the update and banner actions to the main window by filling in its function slots. It owns
 * at most one ProgramUpdate and one BannerUpdate at a time, through QPointers that become null
 * once those objects are deleted. A manual UpdateRun spins a local event loop until finished
 * arrives. An automatic UpdateRun returns at once and defers its steps that reach the user through
 * whenNoCommandRuns. Banner refreshes queue their continuations in afterBanner_, and these run
 * when the single running download ends.
 */
#include "update/MainWindowUpdate.h"

#include "app/frmFOFORM.h"
#include "core/AppContext.h"
#include "update/BannerUpdate.h"
#include "update/BannerView.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

// How often a check in the background looks whether the user's command ended.
constexpr int kCommandPollMs = 200;

}  // namespace

MainWindowUpdate::MainWindowUpdate(AppContext& context, frmFOFORM& window)
    : context_(context),
      window_(window),
      updateProgress_(context.paths(), &window),
      bannerProgress_(context.paths(), &window) {
    endProgram = [this] {
        window_.close();
        // Also when the event loop has not started yet.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    };
    window_.updateRunAutomatic = [this] { UpdateRun(UpdateMode::Automatic); };
    window_.updateRunManual = [this] { UpdateRun(UpdateMode::Manual); };
    window_.bannerShow = [this] {
        BannerShow(window_.bannerBrowser(), context_.paths().bannerPage());
    };
    window_.bannerRefresh = [this] { refreshBanner({}); };
    // A command starting, or the window closing: the banner download gives way.
    window_.bannerStop = [this] {
        if (banner_) banner_->stop();
    };
}

MainWindowUpdate::~MainWindowUpdate() {
    // The window's slots capture this, so they are cleared before the object goes.
    window_.updateRunAutomatic = nullptr;
    window_.updateRunManual = nullptr;
    window_.bannerShow = nullptr;
    window_.bannerRefresh = nullptr;
    window_.bannerStop = nullptr;
    // The QPointers are null once their objects were deleted, so these deletes reach only runs
    // still alive.
    delete update_.data();
    delete banner_.data();
}

bool MainWindowUpdate::UpdateRun(UpdateMode mode) {
    // The earlier run is stopped; it stays alive until its queued finished arrives and its handler
    // calls deleteLater.
    if (update_) update_->stop();
    auto* update = new ProgramUpdate(context_, updateProgress_, this);
    update_ = update;
    update->bannerRefresh = [this](std::function<void()> done) { refreshBanner(std::move(done)); };
    if (mode == UpdateMode::Automatic)
        update->whenUserFree = [this](std::function<void()> rest) {
            whenNoCommandRuns(std::move(rest));
        };
    connect(update, &ProgramUpdate::finished, this, [this, update](ProgramUpdate::Result result) {
        update->deleteLater();
        if (result == ProgramUpdate::Result::SetupStarted && endProgram) endProgram();
    });
    update->start(mode);
    if (mode == UpdateMode::Automatic) return true;

    ProgramUpdate::Result result = ProgramUpdate::Result::Stopped;
    QEventLoop loop;
    // Connected after start, which cannot emit finished synchronously because finish queues it, so
    // the loop cannot miss this run's end.
    connect(update, &ProgramUpdate::finished, &loop, [&](ProgramUpdate::Result ended) {
        result = ended;
        loop.quit();
    });
    loop.exec();
    // The program is ending under the run.
    if (update_ == update) update->stop();
    return Succeeded(result);
}

bool MainWindowUpdate::checking() const {
    // A banner download counts from a successful start until its finished handler clears banner_.
    return (update_ && update_->running()) || banner_;
}

void MainWindowUpdate::refreshBanner(std::function<void()> then) {
    // The continuation is kept even while a refresh is already running, so every caller's then
    // runs when that refresh ends.
    if (then) afterBanner_.push_back(std::move(then));
    if (banner_) return;
    auto* banner = new BannerUpdate(context_, bannerProgress_, this);
    // A refresh with nothing to fetch still goes through bannerDone, so queued continuations run
    // and the page already on disk is shown.
    if (!banner->start()) {
        delete banner;
        bannerDone();
        return;
    }
    banner_ = banner;
    connect(banner, &BannerUpdate::finished, this, [this, banner] {
        banner->deleteLater();
        banner_.clear();
        bannerDone();
    });
}

void MainWindowUpdate::bannerDone() {
    BannerShowFetched(context_.paths(), window_.bannerBrowser(), window_.bannerPicture());
    // exchange empties the list before the calls, so a continuation that starts another refresh
    // queues into a fresh list.
    for (const std::function<void()>& then : std::exchange(afterBanner_, {})) then();
}

void MainWindowUpdate::whenNoCommandRuns(std::function<void()> rest) {
    // Looks again every 200 ms while a command holds menuBusy; rest is copied into each timer's
    // callback.
    if (context_.menuBusy) {
        QTimer::singleShot(kCommandPollMs, this,
                           [this, rest = std::move(rest)] { whenNoCommandRuns(rest); });
        return;
    }
    // Like a command: no other starts while this one unpacks or asks.
    context_.menuBusy = true;
    // The flag covers only what rest does synchronously; anything rest defers runs after menuBusy
    // is false again.
    rest();
    context_.menuBusy = false;
}
