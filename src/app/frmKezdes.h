#pragma once

#include <QWidget>

class AppContext;
class QLabel;
class QProgressBar;

// The start-up check window: free space of the program drive, then the
// presence of the files the program cannot do without. A missing file is
// reported and marked; start-up goes on. No buttons, no close box.
//
// Controls: lblLemez ("Lemez=" and the free space), imgDiskOk (mark beside the
// disk line), lblAdatok ("Adatok"), imgDataOk (mark beside it), lblStatus,
// ProgressBar1. Marks read "✔" (present) or "✘" (missing).
class frmKezdes : public QWidget {
    Q_OBJECT
  public:
    explicit frmKezdes(AppContext& context, QWidget* parent = nullptr);

    // Shows the window on top and runs the checks.
    void load();

    static constexpr int kCount = 1000;
    static QString checkMark() { return QStringLiteral("✔"); }
    static QString crossMark() { return QStringLiteral("✘"); }

  private:
    void showDiskSpace();
    void checkFiles();
    static void setMark(QLabel* label, bool ok);

    AppContext& context_;
    QLabel* lblLemez;
    QLabel* imgDiskOk;
    QLabel* lblAdatok;
    QLabel* imgDataOk;
    QLabel* lblStatus;
    QProgressBar* ProgressBar1;
};
