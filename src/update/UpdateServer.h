#pragma once

#include "update/WebDownload.h"

#include <QString>
#include <QUrl>

struct Settings;

// The resources of the maker's web server, by path under the server named in
// the settings, and what a download from it may take.
namespace UpdateServer {

QUrl address(const Settings& settings);
// Whether an update server is set at all.
bool configured(const Settings& settings);
// Only an https:// server is downloaded from: the information file and the
// archives' manifests are not to be read or changed on the way.
bool secure(const Settings& settings);
QUrl resource(const Settings& settings, const QString& path);
QUrl informationFile(const Settings& settings);
QUrl updateArchive(const Settings& settings);
QUrl bannerArchive(const Settings& settings);
// The signed manifest published beside an archive.
QUrl signatureOf(const QUrl& archive);

// The archives: as large as the settings allow.
DownloadLimits archiveLimits(const Settings& settings);
// The information file and the manifests, which are a few lines each.
DownloadLimits smallFileLimits(const Settings& settings);

}  // namespace UpdateServer
