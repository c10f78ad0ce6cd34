/*
 * Draws the normal item, then a light grey line along each cell's right and bottom edges, so
 * neighbouring cells form a grid.
 */
#include "reference/GridLines.h"

#include <QPainter>

void GridLines::paint(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QColor(192, 192, 192));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
