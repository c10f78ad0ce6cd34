/*
 * An event filter on a line edit that switches the field's echo mode between masked and plain.
 * install creates it as a child of the field, so it lives and dies with the field.
 */
#include "app/PasswordMasking.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

PasswordMasking::PasswordMasking(QLineEdit* field) : QObject(field), field_(field) {}

PasswordMasking* PasswordMasking::install(QLineEdit* field, Start start) {
    auto* masking = new PasswordMasking(field);
    // The platform's own mask character differs from system to system.
    field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    if (start == Start::Masked) field->setEchoMode(QLineEdit::Password);
    field->installEventFilter(masking);
    return masking;
}

bool PasswordMasking::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Control) {
            // Ctrl toggles only on its first press, not on auto-repeat, and only when there is
            // text to show.
            if (!key->isAutoRepeat() && !field_->text().isEmpty())
                field_->setEchoMode(field_->echoMode() == QLineEdit::Normal ? QLineEdit::Password
                                                                            : QLineEdit::Normal);
        } else if (field_->text().isEmpty() && !key->text().isEmpty() &&
                   key->text().at(0).isPrint()) {
            field_->setEchoMode(QLineEdit::Password);
        }
    }
    return QObject::eventFilter(watched, event);
}
