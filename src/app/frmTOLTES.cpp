#include "app/frmTOLTES.h"

#include "app/ProductPicture.h"
#include "app/WindowRoutines.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmTOLTES::frmTOLTES(const ProgramPaths& paths, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      Image1(new QLabel),
      lblText(new QLabel),
      ProgressBar1(new QProgressBar) {
    Image1->setObjectName(QStringLiteral("Image1"));
    lblText->setObjectName(QStringLiteral("lblText"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Image1->setPixmap(ProductPicture(paths, QSize(360, 120)));
    lblText->setAlignment(Qt::AlignCenter);
    lblText->setMinimumWidth(360);
    ProgressBar1->setValue(0);

    // Without a border of its own the window needs an edge against the desktop.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(edge);
    layout->addWidget(Image1);
    layout->addWidget(lblText);
    layout->addWidget(ProgressBar1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);
}

void frmTOLTES::load() {
    ShowCentered(this);
    KeepOnTop(this, true);
    repaint();
}

void frmTOLTES::setText(const QString& text) {
    lblText->setText(text);
    lblText->repaint();
}

QString frmTOLTES::text() const {
    return lblText->text();
}
