/*
 * Runs one banner refresh as a chain of callbacks. start checks the day's page, the day of the
 * last failure and the server's scheme, makes sure there is a connection, and asks SignedArchive
 * for the manifest. The manifest callback fetches the archive under a progress window, and the
 * archive callback unpacks it into the Html folder. Each callback first checks running_, so a
 * result that arrives after stop or finish does nothing. finish emits finished once, queued.
 */
#include "update/BannerUpdate.h"

#include "core/AppContext.h"
#include "update/ArjExtract.h"
#include "update/FileFromToday.h"
#include "update/InternetConnection.h"
#include "update/SignedArchive.h"
#include "update/UpdateProgress.h"
#include "update/UpdateServer.h"

#include <QDateTime>
#include <QFile>

BannerUpdate::BannerUpdate(AppContext& context, UpdateProgress& progress, QObject* parent)
    : QObject(parent), context_(context), progress_(progress) {}

BannerUpdate::~BannerUpdate() {
    // Closes the progress window only if the refresh was still running when the object goes.
    if (running_) progress_.close();
    if (connection_ && connection_->dialled()) connection_->hangUp();
}

bool BannerUpdate::start() {
    const ProgramPaths& paths = context_.paths();
    const QDate today = context_.clock().today();
    // bannerFailedOn holds the day of the last reported failure, so a failing server is tried at
    // most once a day.
    if (FileFromToday(paths.bannerPage(), today) || context_.bannerFailedOn == today) return false;
    // An address in the clear is the update check's to report.
    const Settings& settings = context_.settings();
    if (!UpdateServer::secure(settings)) return false;

    connection_ = std::make_unique<InternetConnection>(UpdateServer::address(settings));
    // When not already connected, connect must succeed and also report a dialled line for the
    // refresh to go on.
    if (!connection_->connected() && !(connection_->connect() && connection_->dialled()))
        return false;
    running_ = true;
    archive_ = std::make_unique<SignedArchive>(
        UpdateServer::bannerArchive(settings), paths.bannerArchive(), paths.releasePublicKey(),
        UpdateServer::archiveLimits(settings), UpdateServer::smallFileLimits(settings));
    archive_->fetchManifest([this](DownloadOutcome outcome) {
        // Guards against a manifest result that arrives after stop or finish.
        if (!running_) return;
        if (outcome != DownloadOutcome::Stored) return failed(outcome);
        fetchArchive();
    });
    return true;
}

void BannerUpdate::stop() {
    if (!running_) return;
    archive_->stop();
    finish(false);
}

void BannerUpdate::fetchArchive() {
    archive_->fetchArchive([this](DownloadOutcome outcome) {
        if (!running_) return;
        progress_.close();
        if (outcome != DownloadOutcome::Stored) return failed(outcome);
        unpack();
    });
    // Last: the user may stop the download as soon as the window shows.
    progress_.show(QStringLiteral("Leíró fájlok letöltése folyamatban..."), 9, [this] { stop(); });
}

void BannerUpdate::unpack() {
    const ProgramPaths& paths = context_.paths();
    if (ArjExtract(paths.bannerArchive(), paths.htmlFolder()) != Unpacking::Done) {
        // The archive is deleted so that the next attempt downloads it again rather than reusing
        // the same bytes. Any unpack refusal is reported as NotAsSigned.
        QFile::remove(paths.bannerArchive());
        return failed(DownloadOutcome::NotAsSigned);
    }
    // The archiver gives the page the date it was packed on; the page counts as
    // fetched today so that it is fetched once a day, not after every command.
    QFile page(paths.bannerPage());
    if (!page.open(QIODevice::ReadWrite) ||
        !page.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime))
        return failed(DownloadOutcome::Failed);
    finish(true);
}

// A Stopped outcome shows no message and leaves bannerFailedOn unchanged, so a stopped refresh is
// tried again at the next start.
void BannerUpdate::failed(DownloadOutcome outcome) {
    if (outcome != DownloadOutcome::Stopped) {
        context_.bannerFailedOn = context_.clock().today();
        context_.messages().show(
            QStringLiteral("Az internetről a frissítés letöltése nem sikerült!"), QString(),
            Msg::Icon::Information);
    }
    finish(false);
}

void BannerUpdate::finish(bool unpacked) {
    // Runs once: a later stop, failed or finish call does nothing more.
    if (!running_) return;
    running_ = false;
    progress_.close();
    if (connection_->dialled()) connection_->hangUp();
    // finished is queued, so it never fires inside start or stop. A slot that deletes this object
    // does so outside this call stack.
    QMetaObject::invokeMethod(
        this, [this, unpacked] { emit finished(unpacked); }, Qt::QueuedConnection);
}
