#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QLabel;
class QWidget;

// The sign of a wait for a data file that another program copy is busy with:
// after a moment a small window on top names the file and the time waited,
// with a button (and Esc) to give the wait up. Meanwhile the program repaints,
// and every other click and key press is held back, as during any busy
// stretch. The window goes once the calls stop.
class FileWaitSign : public QObject {
  public:
    FileWaitSign();
    ~FileWaitSign() override;

    // One call of the engine's wait; false once the user gave up. Calls from
    // another thread than the windows' are let wait without a sign.
    bool waiting(const QString& file, int waitedMs);

    // The shown window, for tests; null while there is none.
    QWidget* window() const { return window_.get(); }

    // A wait shorter than this shows no sign.
    static constexpr int kShowAfterMs = 400;

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void show();
    void finish();

    std::unique_ptr<QWidget> window_;
    QLabel* text_ = nullptr;
    QTimer over_;
    bool gaveUp_ = false;
    bool filtering_ = false;
};
