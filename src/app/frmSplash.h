#pragma once

#include <QWidget>

class ProgramPaths;
class QLabel;
class QProgressBar;

// The first start-up window: product picture, the title "Örvényes" and a bar
// that counts from 0 to 2000; the count is the whole display time. No buttons,
// no close box.
//
// Controls: Image1 (the picture), lblCim (the title), ProgressBar1.
class frmSplash : public QWidget {
    Q_OBJECT
  public:
    explicit frmSplash(const ProgramPaths& paths, QWidget* parent = nullptr);

    // Centres and shows the window, then runs its count.
    void load();

    static constexpr int kCount = 2000;

  private:
    QLabel* Image1;
    QLabel* lblCim;
    QProgressBar* ProgressBar1;
};
