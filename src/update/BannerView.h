#pragma once

#include <QString>

class AppContext;
class QLabel;
class QTextBrowser;

// BannerShow: shows the page in the banner pane when it exists. The pane is a
// rich-text browser: it runs no scripts, so no script error can reach the user.
void BannerShow(QTextBrowser* pane, const QString& page);

// BannerRefresh: fetches the banner page once a day (with the progress
// window), then shows the banner picture when there is one and the page.
void BannerRefresh(AppContext& context, QTextBrowser* pane, QLabel* picture);
