#include "update/UpdateProgressWindow.h"

#include "app/frmTOLTES.h"

#include <QProgressBar>

UpdateProgressWindow::UpdateProgressWindow(const ProgramPaths& paths, QWidget* parent)
    : paths_(paths), parent_(parent) {}

UpdateProgressWindow::~UpdateProgressWindow() = default;

void UpdateProgressWindow::show(const QString& text, int value) {
    if (!window_) window_ = std::make_unique<frmTOLTES>(paths_, parent_);
    window_->setObjectName(QStringLiteral("frmTOLTES"));
    window_->setWindowTitle(text);
    window_->setText(text);
    window_->progressBar()->setRange(0, 10);
    window_->progressBar()->setValue(value);
    window_->load();
}

void UpdateProgressWindow::close() {
    window_.reset();
}
