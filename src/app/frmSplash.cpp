#include "app/frmSplash.h"

#include "app/ProductPicture.h"
#include "app/WindowRoutines.h"
#include "core/Messages.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmSplash::frmSplash(const ProgramPaths& paths, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Image1(new QLabel(this)),
      lblCim(new QLabel(Messages::programTitle(), this)),
      ProgressBar1(new QProgressBar(this)) {
    setWindowTitle(Messages::programTitle());
    // A start-up window closing before the login opens must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    Image1->setObjectName(QStringLiteral("Image1"));
    lblCim->setObjectName(QStringLiteral("lblCim"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));

    Image1->setPixmap(ProductPicture(paths, QSize(480, 270)));
    lblCim->setAlignment(Qt::AlignCenter);
    QFont titleFont = lblCim->font();
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    lblCim->setFont(titleFont);
    ProgressBar1->setRange(0, kCount);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // The bar appears when the count starts; its room is kept so the window does not jump.
    QSizePolicy keepRoom = ProgressBar1->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepRoom);
    ProgressBar1->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(lblCim);
    layout->addWidget(ProgressBar1);
}

void frmSplash::load() {
    ShowCentered(this);
    repaint();
    CountProgress(ProgressBar1, 0, kCount);
}
