#include "update/MainWindowUpdate.h"

#include "app/frmFOFORM.h"
#include "core/AppContext.h"
#include "update/BannerView.h"
#include "update/UpdateProgressWindow.h"

#include <QCoreApplication>
#include <QTimer>

MainWindowUpdate::MainWindowUpdate(AppContext& context, frmFOFORM& window)
    : context_(context), window_(window) {
    endProgram = [this] {
        window_.close();
        // Also when the event loop has not started yet.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    };
    window_.updateRunAutomatic = [this] {
        // The check runs like a command: no other command starts meanwhile.
        context_.menuBusy = true;
        UpdateRun(UpdateMode::Automatic);
        context_.menuBusy = false;
    };
    window_.updateRunManual = [this] { UpdateRun(UpdateMode::Manual); };
    window_.bannerShow = [this] {
        BannerShow(window_.bannerBrowser(), context_.paths().bannerPage());
    };
    window_.bannerRefresh = [this] {
        BannerRefresh(context_, window_.bannerBrowser(), window_.bannerPicture());
    };
}

bool MainWindowUpdate::UpdateRun(UpdateMode mode) {
    UpdateProgressWindow progress(context_.paths(), &window_);
    ProgramUpdate update(context_, progress);
    update.bannerRefresh = [this] {
        BannerRefresh(context_, window_.bannerBrowser(), window_.bannerPicture());
    };
    const ProgramUpdate::Result result = update.run(mode);
    if (result == ProgramUpdate::Result::SetupStarted && endProgram) endProgram();
    return Succeeded(result);
}
