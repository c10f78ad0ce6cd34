#pragma once

#include "update/ArchiveManifest.h"
#include "update/WebDownload.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// An archive of the maker's server with its signed manifest beside it. The
// manifest is fetched and verified first, so that its version can be judged
// before the archive is fetched at all; the archive is then held to the
// manifest while it streams and put in its place only when it is exactly what
// was signed.
class SignedArchive : public QObject {
  public:
    using Done = std::function<void(DownloadOutcome)>;

    // The archive from url is stored at path; the manifest is checked with the
    // public key file.
    SignedArchive(QUrl url, QString path, QString publicKeyFile, DownloadLimits archiveLimits,
                  DownloadLimits manifestLimits, QObject* parent = nullptr);

    // Stored, with manifest() set, when the manifest's signature verifies and
    // it names this archive; NotAsSigned when it does not; TooLarge when the
    // archive it signs is larger than the limit.
    void fetchManifest(Done done);
    const ArchiveManifest& manifest() const { return manifest_; }

    // Stored only when exactly the signed bytes arrived and are in place.
    void fetchArchive(Done done);

    // Ends a running download as Stopped.
    void stop();

  private:
    QUrl url_;
    QString path_;
    QString publicKeyFile_;
    DownloadLimits archiveLimits_;
    DownloadLimits manifestLimits_;
    ArchiveManifest manifest_;
    std::unique_ptr<WebDownload> manifestDownload_;
    std::unique_ptr<WebDownload> archiveDownload_;
};
