/*
 * Builds the update server's addresses from the trimmed server setting and sets the download
 * limits: archives take their size from the settings, small files a fixed 64 KiB, and both share
 * the settings' deadline.
 */
#include "update/UpdateServer.h"

#include "core/Settings.h"

namespace UpdateServer {

QUrl address(const Settings& settings) {
    return QUrl(settings.updateServer.trimmed());
}

bool configured(const Settings& settings) {
    return !settings.updateServer.trimmed().isEmpty();
}

bool secure(const Settings& settings) {
    const QUrl server = address(settings);
    // The host test rejects an address such as "https:" that parses as valid.
    return server.isValid() && server.scheme() == QStringLiteral("https") &&
           !server.host().isEmpty();
}

QUrl resource(const Settings& settings, const QString& path) {
    QString base = settings.updateServer.trimmed();
    while (base.endsWith(u'/')) base.chop(1);
    return QUrl(base + path);
}

QUrl informationFile(const Settings& settings) {
    return resource(settings, QStringLiteral("/marketing/upgrinfo/orvenyes/upgrinfo.txt"));
}

QUrl updateArchive(const Settings& settings) {
    return resource(settings, QStringLiteral("/marketing/upgrinfo/orvenyes/upgrweb.arj"));
}

QUrl bannerArchive(const Settings& settings) {
    return resource(settings, QStringLiteral("/marketing/banners/kelobanners.arj"));
}

QUrl signatureOf(const QUrl& archive) {
    QUrl signature = archive;
    // Only the path changes, so host and query stay: "/x/upgrweb.arj" becomes
    // "/x/upgrweb.arj.sig".
    signature.setPath(archive.path() + QStringLiteral(".sig"));
    return signature;
}

DownloadLimits archiveLimits(const Settings& settings) {
    return {settings.updateMaxBytes, std::chrono::seconds(settings.updateDeadlineSeconds)};
}

DownloadLimits smallFileLimits(const Settings& settings) {
    constexpr qint64 kSmallFileBytes = 64 * 1024;
    return {kSmallFileBytes, std::chrono::seconds(settings.updateDeadlineSeconds)};
}

}  // namespace UpdateServer
