/*
 * A flat table model over rows read once from shared ListRowTexts, plus rows added later. Each row
 * is an entry number: read rows are 0 to readCount_-1 and added rows follow. order_ maps each
 * visible row to its entry, so sorting and removing only reshuffle order_. Edited read rows are
 * copied into changed_, while ticks and cached sort keys are indexed by entry. sortedColumn_
 * records which sort order_ already holds, so a repeated sort is skipped. setCaptions, setRows and
 * clearRows all drop the row state through forgetRows.
 */
#include "reference/ListModel.h"

#include "reference/ListCollation.h"
#include "reference/ListSource.h"

#include <algorithm>
#include <numeric>

ListModel::~ListModel() = default;

// New captions mean a new set of columns, so the rows, the column alignments and the tooltip
// column are dropped as well.
void ListModel::setCaptions(const QStringList& captions) {
    beginResetModel();
    captions_ = captions;
    alignments_.clear();
    toolTipColumn_ = -1;
    forgetRows();
    endResetModel();
}

void ListModel::forgetRows() {
    read_.reset();
    readCount_ = 0;
    added_.clear();
    changed_.clear();
    order_.clear();
    ticks_.clear();
    keys_.clear();
    sortedColumn_ = -1;
    sortedOrder_ = Qt::AscendingOrder;
}

void ListModel::setRows(std::shared_ptr<const ListRowTexts> rows, bool sortedByFirstColumn) {
    beginResetModel();
    forgetRows();
    read_ = std::move(rows);
    // readCount_ fixes the boundary between read and added entries, and order_ starts as the
    // identity 0 to readCount_-1. With sortedByFirstColumn, a first ascending sort by column 0
    // returns at once without computing any keys.
    readCount_ = read_ ? static_cast<int>(read_->rowCount()) : 0;
    order_.resize(static_cast<std::size_t>(readCount_));
    std::iota(order_.begin(), order_.end(), 0);
    if (sortedByFirstColumn) sortedColumn_ = 0;
    endResetModel();
}

void ListModel::clearRows() {
    beginResetModel();
    forgetRows();
    endResetModel();
}

QString ListModel::entryText(int entry, int column) const {
    if (entry < readCount_) {
        // The lookup in changed_ is skipped while no read row has been edited.
        if (!changed_.isEmpty()) {
            const auto found = changed_.constFind(entry);
            if (found != changed_.cend()) return found->value(column);
        }
        // A column beyond the source's column count yields an empty text.
        if (column >= read_->columnCount()) return {};
        return read_->text(entry, column);
    }
    // An added row may be shorter than the column count; value() gives an empty string for a
    // missing column.
    return added_[static_cast<std::size_t>(entry - readCount_)].value(column);
}

QString ListModel::text(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0) return {};
    return entryText(entryAt(row), column);
}

QStringList ListModel::rowTexts(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    const int entry = entryAt(row);
    if (entry >= readCount_) return added_[static_cast<std::size_t>(entry - readCount_)];
    if (const auto found = changed_.constFind(entry); found != changed_.cend()) return *found;
    return read_->row(entry);
}

int ListModel::addRow(const QStringList& texts) {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    added_.push_back(texts);
    // The new entry's number is readCount_ plus its index in added_: with 100 read rows, the first
    // added row is entry 100. Ticks grow only once they exist, and the appended row voids any
    // sort.
    order_.push_back(readCount_ + static_cast<int>(added_.size()) - 1);
    if (!ticks_.empty()) ticks_.push_back(-1);
    sortedColumn_ = -1;
    endInsertRows();
    return row;
}

void ListModel::removeRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    // The entry itself stays until the list is filled afresh; only its place goes.
    beginRemoveRows({}, row, row);
    // Later rows move up one place. Ticks, keys and changed texts are keyed by entry, not row, so
    // they need no update.
    order_.erase(order_.begin() + row);
    endRemoveRows();
}

void ListModel::setText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0) return;
    const int entry = entryAt(row);
    QStringList* texts = nullptr;
    if (entry >= readCount_) {
        texts = &added_[static_cast<std::size_t>(entry - readCount_)];
    } else {
        auto found = changed_.find(entry);
        // The first edit of a read row copies the whole row into changed_, leaving the shared
        // source as it was read.
        if (found == changed_.end()) found = changed_.insert(entry, read_->row(entry));
        texts = &*found;
    }
    if (texts->size() <= column) texts->resize(column + 1);
    if ((*texts)[column] == text) return;
    (*texts)[column] = text;
    // Only this entry's keys are discarded. The list counts as unsorted only when the edited
    // column is the sorted one.
    forgetKeys(entry);
    if (column == sortedColumn_) sortedColumn_ = -1;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

void ListModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= columnCount() || captions_.at(column) == caption) return;
    captions_[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListModel::addTickBox(int row) {
    if (row < 0 || row >= rowCount()) return;
    // Ticks are created on first use, one per entry: -1 means no box, 0 an empty box and 1 a
    // ticked box.
    if (ticks_.empty()) ticks_.assign(static_cast<std::size_t>(readCount_) + added_.size(), -1);
    signed char& tick = ticks_[static_cast<std::size_t>(entryAt(row))];
    if (tick >= 0) return;
    tick = 0;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

bool ListModel::hasTickBox(int row) const {
    if (row < 0 || row >= rowCount() || ticks_.empty()) return false;
    return ticks_[static_cast<std::size_t>(entryAt(row))] >= 0;
}

bool ListModel::isTicked(int row) const {
    if (row < 0 || row >= rowCount() || ticks_.empty()) return false;
    return ticks_[static_cast<std::size_t>(entryAt(row))] > 0;
}

void ListModel::setTicked(int row, bool ticked) {
    if (row < 0 || row >= rowCount()) return;
    // A row without a box gets one first, so ticking a boxless row creates its box.
    addTickBox(row);
    signed char& tick = ticks_[static_cast<std::size_t>(entryAt(row))];
    if ((tick > 0) == ticked) return;
    tick = ticked ? 1 : 0;
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

const QByteArray& ListModel::sortKey(int entry, int column) const {
    // keys_ must already reach column, which sort ensures before comparing. Each column's key
    // vector grows to the current entry count, since rows may be added after that column was first
    // sorted.
    auto& keys = keys_[static_cast<std::size_t>(column)];
    const std::size_t entries = static_cast<std::size_t>(readCount_) + added_.size();
    if (keys.size() < entries) keys.resize(entries);
    std::optional<QByteArray>& key = keys[static_cast<std::size_t>(entry)];
    if (!key) key = ListSortKey(entryText(entry, column));
    return *key;
}

void ListModel::forgetKeys(int entry) {
    for (auto& keys : keys_)
        if (static_cast<std::size_t>(entry) < keys.size())
            keys[static_cast<std::size_t>(entry)].reset();
}

void ListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return;
    // For the same column and order as the last sort, order_ already holds the result.
    if (column == sortedColumn_ && order == sortedOrder_) return;
    sortedColumn_ = column;
    sortedOrder_ = order;
    if (keys_.size() <= static_cast<std::size_t>(column)) keys_.resize(column + 1);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The old order is kept so that each persistent index can go from its old row to its entry and
    // then to that entry's new row.
    const std::vector<int> before = order_;
    const auto less = [this, column](int left, int right) {
        return sortKey(left, column) < sortKey(right, column);
    };
    // stable_sort keeps rows with equal keys in their previous order. The descending case swaps
    // the arguments instead of reversing the result, so equal rows keep that order too.
    if (order == Qt::AscendingOrder)
        std::stable_sort(order_.begin(), order_.end(), less);
    else
        std::stable_sort(order_.begin(), order_.end(),
                         [&less](int left, int right) { return less(right, left); });
    // The selection and the current row follow their rows to their new places.
    const QModelIndexList from = persistentIndexList();
    if (!from.isEmpty()) {
        // rowOfEntry inverts order_, and entries that are no longer shown stay at -1. For example,
        // with before = [2,0,1] and order_ = [0,1,2], an index on old row 0 is entry 2 and moves
        // to row 2.
        std::vector<int> rowOfEntry(static_cast<std::size_t>(readCount_) + added_.size(), -1);
        for (std::size_t row = 0; row < order_.size(); ++row)
            rowOfEntry[static_cast<std::size_t>(order_[row])] = static_cast<int>(row);
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& old : from) {
            const int entry = before[static_cast<std::size_t>(old.row())];
            to << index(rowOfEntry[static_cast<std::size_t>(entry)], old.column());
        }
        changePersistentIndexList(from, to);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex ListModel::parent(const QModelIndex&) const {
    return {};
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount();
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount();
}

bool ListModel::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && rowCount() > 0;
}

// Alignment is set per column. Tooltips appear only in toolTipColumn_, which setCaptions resets to
// -1, so no column has one. A check state appears only in column 0 of rows that have a box.
QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            const auto found = alignments_.constFind(index.column());
            if (found == alignments_.cend()) return {};
            return QVariant::fromValue(*found);
        }
        case Qt::ToolTipRole:
            if (index.column() != toolTipColumn_) return {};
            return text(index.row(), index.column());
        case Qt::CheckStateRole:
            if (index.column() != 0 || !hasTickBox(index.row())) return {};
            return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
    }
}

// The view changes only the ticks (a click on a box); texts change through
// setText, which a sorted list follows.
bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole) return false;
    if (index.column() != 0 || !hasTickBox(index.row())) return false;
    // Only a value equal to Qt::Checked ticks the row; a partial check counts as unticked.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Only rows with a box are user-checkable, which is what lets a click in the view reach
    // setData.
    if (index.column() == 0 && hasTickBox(index.row())) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // value() gives an empty caption for a section past the last column.
    return captions_.value(section);
}
