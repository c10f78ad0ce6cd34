/*
 * Wraps a ListModel in a tree view laid out as a flat, single-selection, read-only list of whole
 * rows, and turns Qt's index signals into plain row numbers. Changes to rows go straight to the
 * model. While header sorting is on, adding a row or changing a text sorts again by the header's
 * mark, so row numbers can shift, and addRow reports where the new row ended up.
 */
#include "reference/ListView.h"

#include <QHeaderView>

ListView::ListView(QWidget* parent) : QTreeView(parent), model_(new ListModel(this)) {
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    // No current index gives -1, the same value currentRow uses for none.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                emit currentRowChanged(current.isValid() ? current.row() : -1);
            });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit rowClicked(index.row()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

void ListView::setColumns(const QStringList& captions) {
    // With new columns, sorting by the header is off until showAsSortedByFirstColumn turns it on,
    // so an old mark does not sort the new rows.
    setSortingEnabled(false);
    model_->setCaptions(captions);
}

void ListView::showRows(std::shared_ptr<const ListRowTexts> rows, bool sortedByFirstColumn) {
    model_->setRows(std::move(rows), sortedByFirstColumn);
}

void ListView::clearRows() {
    model_->clearRows();
}

int ListView::addRow(const QStringList& texts) {
    // A persistent index follows the new row through the sort in keepSorted, so its row afterwards
    // is the row's final place.
    const QPersistentModelIndex added = model_->index(model_->addRow(texts), 0);
    keepSorted();
    return added.row();
}

void ListView::keepSorted() {
    // Only with header sorting on; otherwise rows stay where they were put, a new one at the end.
    if (isSortingEnabled())
        model_->sort(header()->sortIndicatorSection(), header()->sortIndicatorOrder());
}

void ListView::removeRow(int row) {
    model_->removeRow(row);
}

void ListView::setText(int row, int column, const QString& text) {
    model_->setText(row, column, text);
    keepSorted();
}

int ListView::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListView::setCurrentRow(int row) {
    setCurrentIndex(model_->index(row, 0));
}

void ListView::scrollToRow(int row) {
    const QModelIndex index = model_->index(row, 0);
    if (index.isValid()) scrollTo(index);
}

void ListView::sortRows(int column, Qt::SortOrder order) {
    model_->sort(column, order);
    // With the header's sorting on, the mark's signal asks for the same order
    // again, which the model knows it has.
    if (column >= 0) header()->setSortIndicator(column, order);
}

// Enabling the sorting sorts by the header's mark at once; the model knows
// its rows are in the first column's order and does not sort them again.
void ListView::showAsSortedByFirstColumn() {
    header()->setSortIndicator(0, Qt::AscendingOrder);
    setSortingEnabled(true);
}
