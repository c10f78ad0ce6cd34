#pragma once

#include <QWidget>

class CodeFrame;
class QFrame;
class QLabel;
class QProgressBar;
class QTextBrowser;
class StartPicture;

// The centre of the main window: the product title lblCim, the background
// picture Picture1 with the start buttons, beside it the banner pane
// BannerPane (the banner picture BannerPicture above the banner page
// WebBrowser1), below them the choosers' progress bar ProgressBar1, and the
// data merge's code frame fraKodok. The picture and the banner pane share the
// width as MainLayout says.
class MainCentre : public QWidget {
    Q_OBJECT

  public:
    MainCentre(const QString& title, const QString& backgroundPicture, QWidget* parent);

    StartPicture* startPicture() const { return Picture1; }
    QFrame* bannerPane() const { return BannerPane; }
    QLabel* bannerPicture() const { return BannerPicture; }
    QTextBrowser* bannerBrowser() const { return WebBrowser1; }
    QProgressBar* progressBar() const { return ProgressBar1; }
    CodeFrame* codeFrame() const { return fraKodok; }

    // The picture and the banner pane take the centre's present size.
    void applyLayout();
    // The banner picture shows the file when there is one, and hides otherwise.
    void showBannerPicture(const QString& file);

  private:
    QWidget* lblCim = nullptr;
    StartPicture* Picture1 = nullptr;
    QFrame* BannerPane = nullptr;
    QLabel* BannerPicture = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    CodeFrame* fraKodok = nullptr;
};
