#include "update/BannerView.h"

#include "core/AppContext.h"
#include "update/BannerUpdate.h"
#include "update/UpdateProgressWindow.h"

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

void BannerRefresh(AppContext& context, QTextBrowser* pane, QLabel* picture) {
    UpdateProgressWindow progress(context.paths(), pane != nullptr ? pane->window() : nullptr);
    BannerUpdate(context, progress).refresh();
    const QString bannerPicture = context.paths().bannerPicture();
    if (picture != nullptr && QFileInfo::exists(bannerPicture)) {
        picture->setPixmap(QPixmap(bannerPicture));
        picture->show();
    }
    BannerShow(pane, context.paths().bannerPage());
}
