/*
 * Fetches an archive's signed manifest into memory, verifies it and checks that it names this
 * archive within the size limit, then downloads the archive held to the manifest's size and
 * SHA-256. The two fetches go in that order, since fetchArchive reads the manifest_ that a Stored
 * fetchManifest sets; stop ends whichever download exists.
 */
#include "update/SignedArchive.h"

#include "update/UpdateServer.h"

SignedArchive::SignedArchive(QUrl url, QString path, QString publicKeyFile,
                             DownloadLimits archiveLimits, DownloadLimits manifestLimits,
                             QObject* parent)
    : QObject(parent),
      url_(std::move(url)),
      path_(std::move(path)),
      publicKeyFile_(std::move(publicKeyFile)),
      archiveLimits_(archiveLimits),
      manifestLimits_(manifestLimits) {}

void SignedArchive::fetchManifest(Done done) {
    // An empty path keeps the manifest's bytes in memory for the verification.
    manifestDownload_ =
        std::make_unique<WebDownload>(UpdateServer::signatureOf(url_), QString(), manifestLimits_);
    manifestDownload_->start([this, done = std::move(done)](DownloadOutcome outcome) {
        // A manifest is a few lines: anything longer is no manifest of ours. A
        // server that answers but has none offers an archive nobody signed.
        if (outcome == DownloadOutcome::TooLarge ||
            (outcome == DownloadOutcome::Failed && manifestDownload_->httpStatus() == 404))
            outcome = DownloadOutcome::NotAsSigned;
        // Failed, TimedOut, Stopped and NotSecure pass on unchanged and leave manifest_ as it was.
        if (outcome != DownloadOutcome::Stored) return done(outcome);
        const std::optional<ArchiveManifest> manifest =
            VerifiedManifest(manifestDownload_->body(), publicKeyFile_);
        // The manifest of another archive (the banner's, say) signs other bytes.
        if (!manifest || manifest->archiveName != url_.fileName())
            return done(DownloadOutcome::NotAsSigned);
        // Refused here, an oversized archive is never requested at all.
        if (manifest->size > archiveLimits_.maxBytes) return done(DownloadOutcome::TooLarge);
        manifest_ = *manifest;
        done(DownloadOutcome::Stored);
    });
}

void SignedArchive::fetchArchive(Done done) {
    archiveDownload_ = std::make_unique<WebDownload>(url_, path_, archiveLimits_);
    archiveDownload_->expect(manifest_.size, manifest_.sha256);
    archiveDownload_->start(std::move(done));
}

void SignedArchive::stop() {
    if (manifestDownload_) manifestDownload_->stop();
    if (archiveDownload_) archiveDownload_->stop();
}
