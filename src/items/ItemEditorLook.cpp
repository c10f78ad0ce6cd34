/*
 * Recolours the items editor's widgets through their palettes: a locked widget gets a grey base
 * with black text on a copy of its palette, an unlocked one gets a default-constructed palette
 * back, and a button face is recoloured on its own palette.
 */
#include "items/ItemEditorLook.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>

namespace ItemEditorLook {

void paintLocked(QWidget* widget, bool locked) {
    if (!locked) {
        widget->setPalette(QPalette());
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::Text, Qt::black);
    widget->setPalette(palette);
}

void paintFace(QPushButton* button, const QColor& face) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, face);
    button->setPalette(palette);
    button->update();
}

QColor plainFace() {
    return QApplication::palette().color(QPalette::Button);
}

}  // namespace ItemEditorLook
