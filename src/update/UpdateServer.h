#pragma once

#include <QString>
#include <QUrl>

struct Settings;

// The resources of the maker's web server, by path under the server named in
// the settings.
namespace UpdateServer {

QUrl address(const Settings& settings);
QUrl resource(const Settings& settings, const QString& path);
QUrl informationFile(const Settings& settings);
QUrl updateArchive(const Settings& settings);
QUrl bannerArchive(const Settings& settings);
// The detached signature published beside an archive.
QUrl signatureOf(const QUrl& archive);

}  // namespace UpdateServer
