#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// Text drawn as if pressed into the surface: a dark grey copy one pixel up and
// to the left, a white copy one pixel down and to the right, and the light
// grey text itself over them, with the painter's font.
namespace EmbossedText {

inline QColor face() {
    return QColor(0xc0, 0xc0, 0xc0);
}
inline QColor shadow() {
    return QColor(0x40, 0x40, 0x40);
}
inline QColor light() {
    return QColor(Qt::white);
}

void draw(QPainter& painter, const QRect& area, int alignment, const QString& text);

}  // namespace EmbossedText
