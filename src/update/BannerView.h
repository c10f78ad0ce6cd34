#pragma once

#include <QString>

class ProgramPaths;
class QLabel;
class QTextBrowser;

// BannerShow: shows the page in the banner pane when it exists. The pane is a
// rich-text browser: it runs no scripts, so no script error can reach the user.
void BannerShow(QTextBrowser* pane, const QString& page);

// The end of BannerRefresh: shows the banner picture when there is one, and
// the banner page.
void BannerShowFetched(const ProgramPaths& paths, QTextBrowser* pane, QLabel* picture);
