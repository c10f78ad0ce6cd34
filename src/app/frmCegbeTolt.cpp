#include "app/frmCegbeTolt.h"

#include "app/ProductPicture.h"
#include "app/ShadowLabel.h"
#include "app/WindowRoutines.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmCegbeTolt::frmCegbeTolt(const ProgramPaths& paths, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      Image1(new QLabel),
      lblText(new ShadowLabel),
      ProgressBar1(new QProgressBar) {
    Image1->setObjectName(QStringLiteral("Image1"));
    lblText->setObjectName(QStringLiteral("lblText"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Image1->setPixmap(ProductPicture(paths, QSize(360, 120)));
    lblText->setMinimumWidth(360);
    ProgressBar1->setValue(0);

    // A dark ground under the text keeps both colours of the shadowed line readable.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::Box | QFrame::Plain);
    edge->setAutoFillBackground(true);
    QPalette ground = edge->palette();
    ground.setColor(QPalette::Window, QColor(0x3a, 0x6e, 0xa5));
    edge->setPalette(ground);
    auto* layout = new QVBoxLayout(edge);
    layout->addWidget(Image1);
    layout->addWidget(lblText);
    layout->addWidget(ProgressBar1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);
}

void frmCegbeTolt::load() {
    ShowCentered(this);
    KeepOnTop(this, true);
    repaint();
}

void frmCegbeTolt::setText(const QString& text) {
    lblText->setText(text);
}

QString frmCegbeTolt::text() const {
    return lblText->text();
}
