/*
 * Draws the text three times into one area: the shadow copy shifted up and left, the light copy
 * shifted down and right, then the face on top. The painter's state is saved first and restored at
 * the end.
 */
#include "tools/EmbossedText.h"

#include <QPainter>

void EmbossedText::draw(QPainter& painter, const QRect& area, int alignment, const QString& text) {
    painter.save();
    painter.setPen(shadow());
    painter.drawText(area.translated(-1, -1), alignment, text);
    painter.setPen(light());
    painter.drawText(area.translated(1, 1), alignment, text);
    painter.setPen(face());
    painter.drawText(area, alignment, text);
    painter.restore();
}
