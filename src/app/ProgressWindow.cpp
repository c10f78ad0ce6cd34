/*
 * Builds the shared frame of the progress windows: the picture, the caller's text line and the
 * bar, stacked inside a boxed frame that fills a borderless tool window.
 */
#include "app/ProgressWindow.h"

#include "app/ProductPicture.h"
#include "app/WindowRoutines.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// Qt::Tool keeps the window off the taskbar. The picture and the bar are created without a parent
// and get one when the layout takes them.
ProgressWindow::ProgressWindow(const ProgramPaths& paths, QWidget* textLine, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      Image1(new QLabel),
      ProgressBar1(new QProgressBar),
      edge_(new QFrame(this)) {
    Image1->setObjectName(QStringLiteral("Image1"));
    textLine->setObjectName(QStringLiteral("lblText"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Image1->setPixmap(ProductPicture(paths, QSize(360, 120)));
    textLine->setMinimumWidth(360);
    ProgressBar1->setValue(0);

    // Without a border of its own the window needs an edge against the desktop.
    edge_->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(edge_);
    layout->addWidget(Image1);
    layout->addWidget(textLine);
    layout->addWidget(ProgressBar1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge_);
}

void ProgressWindow::load() {
    ShowCentered(this);
    KeepOnTop(this, true);
    // repaint paints at once instead of waiting for the event loop, so the window shows before the
    // caller's work begins.
    repaint();
}
