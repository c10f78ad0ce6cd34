#include "update/BannerView.h"

#include "core/ProgramPaths.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTextBrowser>
#include <QUrl>

void BannerShow(QTextBrowser* pane, const QString& page) {
    if (pane == nullptr || !QFileInfo::exists(page)) return;
    // Loaded afresh even when the same page is shown: it may have been unpacked anew.
    pane->clearHistory();
    pane->setSource(QUrl());
    pane->setSource(QUrl::fromLocalFile(page));
}

void BannerShowFetched(const ProgramPaths& paths, QTextBrowser* pane, QLabel* picture) {
    const QString bannerPicture = paths.bannerPicture();
    if (picture != nullptr && QFileInfo::exists(bannerPicture)) {
        picture->setPixmap(QPixmap(bannerPicture));
        picture->show();
    }
    BannerShow(pane, paths.bannerPage());
}
