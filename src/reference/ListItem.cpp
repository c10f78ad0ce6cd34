/*
 * Serves a list row's display and edit texts from the item's own QStringList, which is loaded
 * lazily from the shared row texts, and orders rows by collation keys cached per column. Every
 * other role goes to QTreeWidgetItem's own storage.
 */
#include "reference/ListItem.h"

#include "reference/ListCollation.h"
#include "reference/ListSource.h"

#include <QTreeWidget>

namespace {

bool isTextRole(int role) {
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

}  // namespace

const QStringList& ListItem::texts() const {
    // The first read copies the row and drops the shared pointer, so later reads skip the copy.
    if (rows_) {
        texts_ = rows_->row(row_);
        rows_.reset();
    }
    return texts_;
}

QVariant ListItem::data(int column, int role) const {
    if (!isTextRole(role)) return QTreeWidgetItem::data(column, role);
    const QStringList& all = texts();
    if (column < 0 || column >= all.size()) return {};
    return all.at(column);
}

void ListItem::setData(int column, int role, const QVariant& value) {
    if (!isTextRole(role)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    if (column < 0) return;
    texts();
    if (texts_.size() <= column) texts_.resize(column + 1);
    const QString text = value.toString();
    if (texts_.at(column) == text) return;
    texts_[column] = text;
    // Any text change discards the cached keys of every column, not only this one.
    keys_.clear();
    emitDataChanged();
}

bool ListItem::operator<(const QTreeWidgetItem& other) const {
    const QTreeWidget* list = treeWidget();
    const int column = list != nullptr ? list->sortColumn() : 0;
    // Two ListItems compare their cached keys. An item of another type falls back to comparing the
    // texts directly.
    if (other.type() == Type)
        return sortKey(column) < static_cast<const ListItem&>(other).sortKey(column);
    return CompareListTexts(text(column), other.text(column)) < 0;
}

const QByteArray& ListItem::sortKey(int column) const {
    if (column < 0) column = 0;
    if (keys_.size() <= static_cast<size_t>(column)) keys_.resize(column + 1);
    std::optional<QByteArray>& key = keys_[column];
    if (!key) key = ListSortKey(text(column));
    return *key;
}
