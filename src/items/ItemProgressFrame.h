#pragma once

#include "items/ItemProgress.h"

#include <QGroupBox>

class QProgressBar;

// The frame "Adatműveletek folyamatban..." (frameFETEORTOLT with its bar
// ProgressBar1) that a long operation of the items editor shows in the middle
// of the window while it runs.
class ItemProgressFrame : public QGroupBox {
    Q_OBJECT

  public:
    explicit ItemProgressFrame(QWidget* window);

    // The frame as the progress display of one operation.
    ItemProgress display();

  private:
    QProgressBar* bar_ = nullptr;
    int maximum_ = 0;
    int shown_ = -1;
};
