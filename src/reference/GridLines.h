#pragma once

#include <QStyledItemDelegate>

// Lines between the cells of a list view, as a report view with grid lines
// draws them.
class GridLines : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
