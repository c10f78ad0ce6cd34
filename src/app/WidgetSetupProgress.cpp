/*
 * Forwards the data-folder preparation's progress calls to an optional bar and label. After each
 * value or status change it handles pending non-input events, so the window repaints between
 * steps.
 */
#include "app/WidgetSetupProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace {
// Lets the window repaint between steps without taking the user's clicks.
void letWindowsPaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
}  // namespace

WidgetSetupProgress::WidgetSetupProgress(QProgressBar* bar, QLabel* status)
    : bar_(bar), status_(status) {}

WidgetSetupProgress::~WidgetSetupProgress() {
    // Ending a busy period here means the wait cursor never outlives this object.
    setBusy(false);
}

void WidgetSetupProgress::setRange(int minimum, int maximum) {
    if (bar_) bar_->setRange(minimum, maximum);
}

void WidgetSetupProgress::setValue(int value) {
    if (bar_) bar_->setValue(value);
    letWindowsPaint();
}

void WidgetSetupProgress::setStatus(const QString& text) {
    if (status_) status_->setText(text);
    letWindowsPaint();
}

void WidgetSetupProgress::setVisible(bool visible) {
    if (bar_) bar_->setVisible(visible);
}

void WidgetSetupProgress::setBusy(bool busy) {
    // busy_ makes repeated calls with the same state do nothing, so begin and end stay paired.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        waitCursor_.begin();
    else
        waitCursor_.end();
}
