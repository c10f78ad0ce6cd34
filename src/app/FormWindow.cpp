/*
 * A base dialog that turns a Shape into window flags, a name, a title and modality, and adds
 * one-time hooks for the first show and the first activation. Subclasses build their controls,
 * call controlsBuilt, and may override firstShown or name a field with focusOnFirstActivation.
 */
#include "app/FormWindow.h"

#include "reference/HighlightActiveControl.h"
#include "reference/WindowSize.h"

#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

Qt::WindowFlags flagsOf(FormWindow::Frame frame) {
    constexpr Qt::WindowFlags kCustom = Qt::Dialog | Qt::CustomizeWindowHint;
    switch (frame) {
        case FormWindow::Frame::Standard:
            // Empty flags leave QDialog's own dialog frame.
            return {};
        case FormWindow::Frame::CloseBox:
            return kCustom | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        case FormWindow::Frame::NoCloseBox:
            return kCustom | Qt::WindowTitleHint;
        case FormWindow::Frame::NoTitle:
            return kCustom;
    }
    return {};
}

// Frames without a close box are left only through the window's buttons, so reject ignores Escape
// for them.
bool leftThroughButtons(FormWindow::Frame frame) {
    return frame == FormWindow::Frame::NoCloseBox || frame == FormWindow::Frame::NoTitle;
}

}  // namespace

FormWindow::FormWindow(const Shape& shape, QWidget* parent)
    : QDialog(parent, flagsOf(shape.frame)),
      frame_(shape.frame),
      focusColours_(shape.focusColours) {
    setObjectName(shape.name);
    if (!shape.title.isEmpty()) setWindowTitle(shape.title);
    if (shape.modal) setModal(true);
}

void FormWindow::reject() {
    if (!leftThroughButtons(frame_)) QDialog::reject();
}

void FormWindow::controlsBuilt(const QSize& wanted) {
    if (focusColours_) {
        ForgetActiveControl(this);
        HighlightOnFocus(this);
    }
    if (!wanted.isValid()) return;
    // The size is set before the layout is activated, so the layout works in the final size.
    fitToScreen(this, wanted);
    if (layout() != nullptr) layout()->activate();
}

void FormWindow::focusOnFirstActivation(QLineEdit* field, bool caretToEnd) {
    firstField_ = field;
    caretToEnd_ = caretToEnd;
}

void FormWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // shown_ limits firstShown to the first show; later hide-and-show cycles skip it.
    if (shown_) return;
    shown_ = true;
    firstShown();
}

bool FormWindow::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // activated_ is set only when a field has been named. So an activation before
    // focusOnFirstActivation is called uses nothing up, and a field named later still gets the
    // focus. The base handles the event first, so this focus replaces the one it gives.
    if (event->type() == QEvent::WindowActivate && !activated_ && firstField_ != nullptr) {
        activated_ = true;
        firstField_->setFocus();
        firstField_->deselect();
        if (caretToEnd_) firstField_->end(false);
    }
    return handled;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!tip.isEmpty()) button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}
