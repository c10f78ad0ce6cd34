#include "reference/ListItem.h"

#include "reference/ListCollation.h"

#include <QTreeWidget>

bool ListItem::operator<(const QTreeWidgetItem& other) const {
    const QTreeWidget* list = treeWidget();
    const int column = list != nullptr ? list->sortColumn() : 0;
    if (other.type() == Type)
        return sortKey(column).compare(static_cast<const ListItem&>(other).sortKey(column)) < 0;
    return CompareListTexts(text(column), other.text(column)) < 0;
}

void ListItem::setData(int column, int role, const QVariant& value) {
    keys_.clear();
    QTreeWidgetItem::setData(column, role, value);
}

const QCollatorSortKey& ListItem::sortKey(int column) const {
    if (column < 0) column = 0;
    if (keys_.size() <= static_cast<size_t>(column)) keys_.resize(column + 1);
    std::optional<QCollatorSortKey>& key = keys_[column];
    if (!key) key = ListSortKey(text(column));
    return *key;
}
