/*
 * A QLineEdit with its input mask set at construction and an optional caret-to-start on focus.
 */
#include "register/MaskedLineEdit.h"

MaskedLineEdit::MaskedLineEdit(const QString& inputMask, QWidget* parent) : QLineEdit(parent) {
    setInputMask(inputMask);
}

void MaskedLineEdit::focusInEvent(QFocusEvent* event) {
    // The base handler runs first, so the caret it places is then overridden.
    QLineEdit::focusInEvent(event);
    if (caretToStart_) setCursorPosition(0);
}
