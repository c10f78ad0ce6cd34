#include "reference/ListItem.h"

#include "reference/ListCollation.h"

#include <QTreeWidget>

bool ListItem::operator<(const QTreeWidgetItem& other) const {
    const QTreeWidget* list = treeWidget();
    const int column = list != nullptr ? list->sortColumn() : 0;
    return CompareListTexts(text(column), other.text(column)) < 0;
}
