#pragma once

#include "app/WaitCursor.h"
#include "store/DataFolderSetup.h"

#include <QPointer>

class QLabel;
class QProgressBar;

// Shows the data-folder preparation on a window's progress bar and status label
// and turns the application's mouse pointer busy. Either widget may be absent.
class WidgetSetupProgress : public SetupProgress {
  public:
    WidgetSetupProgress(QProgressBar* bar, QLabel* status);
    ~WidgetSetupProgress() override;
    WidgetSetupProgress(const WidgetSetupProgress&) = delete;
    WidgetSetupProgress& operator=(const WidgetSetupProgress&) = delete;

    void setRange(int minimum, int maximum) override;
    void setValue(int value) override;
    void setStatus(const QString& text) override;
    void setVisible(bool visible) override;
    void setBusy(bool busy) override;

  private:
    QPointer<QProgressBar> bar_;
    QPointer<QLabel> status_;
    WaitCursorIndicator waitCursor_;
    bool busy_ = false;
};
