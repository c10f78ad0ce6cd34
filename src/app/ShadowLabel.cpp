/*
 * Draws one line of bold text, three points above the inherited size, twice: first in the shadow
 * colour shifted kOffset pixels right and down, then in the text colour on top. The size hint
 * leaves room for that shift.
 */
#include "app/ShadowLabel.h"

#include <QPainter>

ShadowLabel::ShadowLabel(QWidget* parent) : QWidget(parent) {
    QFont bold = font();
    bold.setPointSize(bold.pointSize() + 3);
    bold.setBold(true);
    setFont(bold);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ShadowLabel::setText(const QString& text) {
    text_ = text;
    updateGeometry();
    // repaint() draws at once instead of waiting for the event loop, as update() would.
    repaint();
}

QSize ShadowLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    // Text 100 px wide with a font 20 px high gives 100+2+8 by 20+2+4, that is 110 by 26.
    return {metrics.horizontalAdvance(text_) + kOffset + 8, metrics.height() + kOffset + 4};
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The area is shrunk by the offset so that the shifted shadow still lies inside the widget.
    const QRect area = rect().adjusted(0, 0, -kOffset, -kOffset);
    painter.setPen(shadowColor());
    // The shadow is drawn first, so the text covers it where they overlap.
    painter.drawText(area.translated(kOffset, kOffset), Qt::AlignCenter, text_);
    painter.setPen(textColor());
    painter.drawText(area, Qt::AlignCenter, text_);
}
