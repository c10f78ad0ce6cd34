/*
 * Finds a control of the given window by object name and moves text or a tick into or out of it,
 * choosing the access by the control's type. The window itself is matched first, then any
 * descendant. The setters return false when no suitable control is found, and text returns an
 * empty string.
 */
#include "reference/CallerFields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QWidget* CallerFields::find(const QString& name) const {
    if (window_ == nullptr || name.isEmpty()) return nullptr;
    if (window_->objectName() == name) return window_;
    // findChild searches all descendants, not just direct children.
    return window_->findChild<QWidget*>(name);
}

bool CallerFields::setText(const QString& name, const QString& text) const {
    QWidget* widget = find(name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        rich->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // An editable combo takes any text; a fixed one selects the item with that text and stays
        // unchanged when none matches, yet still returns true.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else {
        return false;
    }
    return true;
}

bool CallerFields::setChecked(const QString& name, bool checked) const {
    auto* button = qobject_cast<QAbstractButton*>(find(name));
    // A non-checkable button is reported as unsuitable rather than set.
    if (button == nullptr || !button->isCheckable()) return false;
    button->setChecked(checked);
    return true;
}

QString CallerFields::text(const QString& name) const {
    QWidget* widget = find(name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    return QString();
}
