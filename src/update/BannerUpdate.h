#pragma once

#include "update/WebDownload.h"

#include <QObject>
#include <memory>

class AppContext;
class InternetConnection;
class SignedArchive;
class UpdateProgress;

// The banner page's part of BannerRefresh: once a day the banner archive is
// fetched, its signature checked and the page unpacked into the Html folder,
// without blocking the windows. A failed download is reported ("Az
// internetről a frissítés letöltése nem sikerült!") and not tried again the
// same day; a stopped one is tried again next time. Showing the page is the
// window's part.
class BannerUpdate : public QObject {
    Q_OBJECT
  public:
    BannerUpdate(AppContext& context, UpdateProgress& progress, QObject* parent = nullptr);
    ~BannerUpdate() override;

    // Starts fetching the page when it is not from today; false when there is
    // nothing to fetch now (and finished is not emitted).
    bool start();
    // Ends a running refresh quietly.
    void stop();

  signals:
    // Emitted once, later than start(); unpacked when the page is new.
    void finished(bool unpacked);

  private:
    void fetchArchive();
    void unpack();
    void failed(DownloadOutcome outcome);
    void finish(bool unpacked);

    AppContext& context_;
    UpdateProgress& progress_;
    std::unique_ptr<InternetConnection> connection_;
    std::unique_ptr<SignedArchive> archive_;
    bool running_ = false;
};
