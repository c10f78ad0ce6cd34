/*
 * Colours a form's entry controls by focus: the focused one gets the active colours, and the
 * others taking part get the second pair. The object name of the last coloured control is kept as
 * a dynamic property on the form. That property lets a repeated call for the same control return
 * at once and lets the repaint loop stop early. HighlightOnFocus installs one FocusWatcher that
 * calls HighlightActiveControl on each FocusIn.
 */
#include "reference/HighlightActiveControl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>
#include <QVariant>

namespace {

const char* const kRemembered = "highlightedControl";
const QColor kActive(255, 255, 192);
const QColor kOthers(128, 128, 0);

// Field, Box and ListView differ in what makes them take part; Tree counts as an entry control but
// is never painted.
enum class Kind { None, Field, Box, ListView, Tree };

Kind kindOf(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
        qobject_cast<const QTextEdit*>(widget))
        return Kind::Field;
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QListView*>(widget))
        return Kind::Box;
    // Tested before the item-view cases because a header is itself an item view and must keep its
    // own colours.
    if (qobject_cast<const QHeaderView*>(widget)) return Kind::None;
    if (const auto* tree = qobject_cast<const QTreeView*>(widget))
        return tree->rootIsDecorated() ? Kind::Tree : Kind::ListView;
    if (qobject_cast<const QAbstractItemView*>(widget)) return Kind::ListView;
    return Kind::None;
}

bool takesPart(const QWidget* widget, Kind kind, const QWidget* form) {
    switch (kind) {
        case Kind::Box:
            // Boxes take part while disabled too.
            return widget->isVisibleTo(form);
        case Kind::Field:
        case Kind::ListView:
            return widget->isVisibleTo(form) && widget->isEnabled();
        default:
            return false;
    }
}

void paint(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    // A closed combo box is drawn as a button; a list's header keeps its colours.
    if (qobject_cast<QComboBox*>(widget) != nullptr) {
        palette.setColor(QPalette::Button, background);
        palette.setColor(QPalette::ButtonText, text);
    }
    widget->setPalette(palette);
    widget->update();
}

// The form's controls in creation order. The inner parts of a control (the line
// edit of a combo box, the header of a list) belong to it and are not visited.
void collect(QWidget* parent, QList<QWidget*>& controls) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Separate windows parented to the form are left out.
        if (widget == nullptr || widget->isWindow()) continue;
        if (kindOf(widget) != Kind::None)
            controls << widget;
        else
            collect(widget, controls);
    }
}

class FocusWatcher : public QObject {
  public:
    explicit FocusWatcher(QWidget* form) : QObject(form), form_(form) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter is installed only on collected widgets, so watched is a QWidget here.
        if (event->type() == QEvent::FocusIn)
            HighlightActiveControl(form_, static_cast<QWidget*>(watched));
        // The event is not consumed, so the control still receives its focus.
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* form_;
};

}  // namespace

void HighlightActiveControl(QWidget* form, QWidget* control) {
    if (form == nullptr || control == nullptr || kindOf(control) == Kind::None) return;
    const QString remembered = form->property(kRemembered).toString();
    // Matched by object name: a control carrying the remembered name returns here without
    // repainting.
    if (!remembered.isEmpty() && control->objectName() == remembered) return;
    const QPalette system = QGuiApplication::palette();
    QList<QWidget*> controls;
    collect(form, controls);
    bool metNew = false;
    bool metRemembered = false;
    for (QWidget* widget : controls) {
        if (takesPart(widget, kindOf(widget), form)) {
            if (widget == control)
                paint(widget, kActive, system.color(QPalette::Text));
            else
                paint(widget, kOthers, system.color(QPalette::Base));
        }
        metNew = metNew || widget == control;
        metRemembered =
            metRemembered || (!remembered.isEmpty() && widget->objectName() == remembered);
        // Painting stops once both the new and the remembered control have been passed. For
        // example, with A,B,C,D, B remembered and C focused, only A, B and C are painted. With
        // nothing remembered, the whole list is painted.
        if (metNew && metRemembered) break;
    }
    // Stored even for a control that takes no part, such as a tree view.
    form->setProperty(kRemembered, control->objectName());
}

void ForgetActiveControl(QWidget* form) {
    if (form != nullptr) form->setProperty(kRemembered, QString());
}

void HighlightOnFocus(QWidget* form) {
    if (form == nullptr) return;
    // The watcher is a child of the form and is deleted with it; controls created after this call
    // are not watched.
    auto* watcher = new FocusWatcher(form);
    QList<QWidget*> controls;
    collect(form, controls);
    for (QWidget* widget : controls) widget->installEventFilter(watcher);
}
