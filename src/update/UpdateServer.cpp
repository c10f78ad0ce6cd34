#include "update/UpdateServer.h"

#include "core/Settings.h"

namespace UpdateServer {

QUrl address(const Settings& settings) {
    return QUrl(settings.updateServer.trimmed());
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
    signature.setPath(archive.path() + QStringLiteral(".sig"));
    return signature;
}

}  // namespace UpdateServer
