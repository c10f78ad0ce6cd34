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

bool BannerUpdate::refresh() {
    const ProgramPaths& paths = context_.paths();
    const QDate today = context_.clock().today();
    if (FileFromToday(paths.bannerPage(), today) || context_.bannerFailedOn == today) return false;

    InternetConnection connection(UpdateServer::address(context_.settings()));
    bool unpacked = false;
    if (connection.connected()) {
        unpacked = fetchAndUnpack();
    } else if (connection.connect() && connection.dialled()) {
        unpacked = fetchAndUnpack();
        connection.hangUp();
    } else {
        return false;
    }
    if (!unpacked) {
        context_.bannerFailedOn = today;
        context_.messages().show(
            QStringLiteral("Az internetről a frissítés letöltése nem sikerült!"), QString(),
            Msg::Icon::Information);
    }
    return unpacked;
}

bool BannerUpdate::fetchAndUnpack() {
    const ProgramPaths& paths = context_.paths();
    const SignedArchive archive{UpdateServer::bannerArchive(context_.settings()),
                                paths.bannerArchive()};
    progress_.show(QStringLiteral("Leíró fájlok letöltése folyamatban..."), 9);
    const bool downloaded = archive.downloadArchive();
    progress_.close();
    if (!downloaded || !archive.downloadAndVerifySignature(paths) ||
        !ArjExtract(paths.bannerArchive(), paths.htmlFolder()))
        return false;
    // The archiver gives the page the date it was packed on; the page counts as
    // fetched today so that it is fetched once a day, not after every command.
    QFile page(paths.bannerPage());
    return page.open(QIODevice::ReadWrite) &&
           page.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}
