#pragma once

#include "update/UpdateProgress.h"

#include <memory>

class ProgramPaths;
class QWidget;
class frmTOLTES;

// The downloads' progress shown in the shared progress window frmTOLTES.
class UpdateProgressWindow : public UpdateProgress {
  public:
    UpdateProgressWindow(const ProgramPaths& paths, QWidget* parent);
    ~UpdateProgressWindow() override;

    void show(const QString& text, int value) override;
    void close() override;

  private:
    const ProgramPaths& paths_;
    QWidget* parent_;
    std::unique_ptr<frmTOLTES> window_;
};
