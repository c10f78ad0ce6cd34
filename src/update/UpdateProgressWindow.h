#pragma once

#include "update/UpdateProgress.h"

#include <QPointer>

class ProgramPaths;
class ProgressWindow;
class QWidget;

// The downloads' progress in the shared progress window frmTOLTES, with a
// "Mégse" button (cmdMegse) that stops the download.
class UpdateProgressWindow : public UpdateProgress {
  public:
    UpdateProgressWindow(const ProgramPaths& paths, QWidget* parent);
    ~UpdateProgressWindow() override;
    UpdateProgressWindow(const UpdateProgressWindow&) = delete;
    UpdateProgressWindow& operator=(const UpdateProgressWindow&) = delete;

    void show(const QString& text, int value, std::function<void()> stop) override;
    void close() override;

  private:
    const ProgramPaths& paths_;
    QWidget* parent_;
    QPointer<ProgressWindow> window_;
};
