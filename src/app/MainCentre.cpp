/*
 * Builds the main window's centre as a column: a painted title, then a row holding the start
 * picture and the banner pane, then a progress bar. The code frame is a child of the centre but is
 * put in none of its layouts. Neither the picture nor the pane takes its size from the layouts:
 * applyLayout sets both to fixed sizes from MainLayout and the height that is left, so it has to
 * be called again whenever the centre is resized. The pane and the progress bar keep their space
 * while hidden, so showing or hiding them never shifts the picture.
 */
#include "app/MainCentre.h"

#include "app/CodeFrame.h"
#include "app/MainLayout.h"
#include "app/StartPicture.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The product title drawn large, with a grey shadow below and to the right.
class TitleLabel : public QWidget {
  public:
    // The title is 26 point, bold and italic, and gets a fixed height with an expanding width.
    TitleLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        QFont big = font();
        big.setPointSize(26);
        big.setBold(true);
        big.setItalic(true);
        setFont(big);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // The extra 16 pixels cover the 12-pixel left inset and the 4-pixel right inset; the 10
        // extra pixels of height give the 3-pixel shadow room below the 4-pixel bottom inset.
        return {metrics.horizontalAdvance(text_) + 16, metrics.height() + 10};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRect area = rect().adjusted(12, 0, -4, -4);
        painter.setPen(QColor(0x90, 0x90, 0x90));
        // The shadow is drawn first, so the blue text lands on top of it.
        painter.drawText(area.translated(3, 3), Qt::AlignLeft | Qt::AlignVCenter, text_);
        painter.setPen(QColor(0x1f, 0x4e, 0x79));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

  private:
    QString text_;
};

}  // namespace

MainCentre::MainCentre(const QString& title, const QString& backgroundPicture, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    lblCim = new TitleLabel(title, this);
    lblCim->setObjectName(QStringLiteral("lblCim"));
    layout->addWidget(lblCim);

    auto* area = new QHBoxLayout;
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    Picture1 = new StartPicture(backgroundPicture, this);
    BannerPane = new QFrame(this);
    BannerPane->setObjectName(QStringLiteral("BannerPane"));
    BannerPane->setFrameShape(QFrame::StyledPanel);
    // The object-name selector keeps this background on the pane alone, away from its child
    // widgets.
    BannerPane->setStyleSheet(QStringLiteral("QFrame#BannerPane { background-color: #f4f1e8; }"));
    auto* bannerLayout = new QVBoxLayout(BannerPane);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    bannerLayout->setSpacing(0);
    BannerPicture = new QLabel(BannerPane);
    BannerPicture->setObjectName(QStringLiteral("BannerPicture"));
    BannerPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The banner picture stays hidden until showBannerPicture finds a file.
    BannerPicture->hide();
    WebBrowser1 = new QTextBrowser(BannerPane);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setFrameShape(QFrame::NoFrame);
    // Links open in the system browser instead of replacing the banner page.
    WebBrowser1->setOpenExternalLinks(true);
    bannerLayout->addWidget(BannerPicture);
    bannerLayout->addWidget(WebBrowser1, 1);
    QSizePolicy keepPlace = BannerPane->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    BannerPane->setSizePolicy(keepPlace);
    // Top alignment stops both widgets from stretching vertically, and the trailing stretch takes
    // any width MainLayout does not hand out.
    area->addWidget(Picture1, 0, Qt::AlignTop);
    area->addWidget(BannerPane, 0, Qt::AlignTop);
    area->addStretch(1);
    // The stretch factor of 1 gives this row all of the extra height.
    layout->addLayout(area, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    QSizePolicy keepBar = ProgressBar1->sizePolicy();
    keepBar.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepBar);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);
    fraKodok = new CodeFrame(this);
}

void MainCentre::applyLayout() {
    // Example: a centre 600 pixels high, with a title hint of 52 and a bar hint of 24, leaves 524
    // pixels for the picture.
    const int height =
        this->height() - lblCim->sizeHint().height() - ProgressBar1->sizeHint().height();
    const MainAreas areas = MainLayout(width(), logicalDpiX());
    // The picture is never made shorter than its minimum height, and the banner pane copies
    // whatever height the picture ends up with.
    Picture1->setFixedSize(areas.pictureWidth, std::max(height, Picture1->minimumHeight()));
    BannerPane->setFixedSize(areas.bannerWidth, Picture1->height());
}

void MainCentre::showBannerPicture(const QString& file) {
    // When the file is missing, the label is cleared and hidden, so the banner page gets the whole
    // pane.
    if (QFileInfo::exists(file)) {
        BannerPicture->setPixmap(QPixmap(file));
        BannerPicture->show();
    } else {
        BannerPicture->clear();
        BannerPicture->hide();
    }
}
