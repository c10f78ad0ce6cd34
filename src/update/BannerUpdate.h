#pragma once

class AppContext;
class UpdateProgress;

// The banner page's part of BannerRefresh: once a day the banner archive is
// fetched, its signature checked and the page unpacked into the Html folder.
// A failed download is reported ("Az internetről a frissítés letöltése nem
// sikerült!"); showing the page is the window's part.
class BannerUpdate {
  public:
    BannerUpdate(AppContext& context, UpdateProgress& progress)
        : context_(context), progress_(progress) {}

    // True when the page was unpacked afresh.
    bool refresh();

  private:
    bool fetchAndUnpack();

    AppContext& context_;
    UpdateProgress& progress_;
};
