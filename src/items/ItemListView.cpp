/*
 * Shows the items editor's list as a QTreeWidget and turns its row texts back into item values.
 * Rows come in through setRows (a full reload), applyStore (one store's result) or addImported.
 * Each of these sets settingRows_ while it runs, so the current-item changes it causes do not emit
 * rowPicked. Every row passes through makeRow. The list is sorted on the serial column, whose
 * five-character padding makes text order follow numeric order, and nextSerialNumber reads the
 * last row as the highest serial.
 */
#include "items/ItemListView.h"

#include "items/ItemList.h"
#include "items/ItemProgress.h"
#include "reference/GridLines.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

// The mark of a yes/no column; valuesOf and listedItems compare a cell with it exactly, so any
// other text reads as unmarked.
const QString kMark = QStringLiteral("X");

// The list's cells carry a single blank for a missing value; a field shows
// nothing for it.
QString fieldText(const QString& cell) {
    // A cell of only whitespace, such as the list's single blank, becomes empty text; any other
    // cell is returned untrimmed.
    return cell.trimmed().isEmpty() ? QString() : cell;
}

}  // namespace

ItemListView::ItemListView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("listvTEAOR"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new GridLines(this));
    header()->setStretchLastSection(false);
    setFixedSize(900, 300);
    connect(this, &QTreeWidget::itemClicked, this, &ItemListView::rowPicked);
    // Rows set while settingRows_ holds are skipped, and the focus test keeps moves made while
    // another widget has the focus from counting as a pick.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
        // Moving through the list with the keys picks rows as clicking does.
        if (!settingRows_ && row != nullptr && hasFocus()) emit rowPicked(row);
    });
}

void ItemListView::buildColumns() {
    const QList<ItemListHeading>& headings = ItemListHeadings();
    // clear() drops every row as well, so rows must be added after this call.
    clear();
    setColumnCount(static_cast<int>(headings.size()));
    QStringList captions;
    for (const ItemListHeading& heading : headings) captions << heading.caption;
    setHeaderLabels(captions);
    const int width = viewport()->width();
    int used = 0;
    for (int column = 0; column < headings.size(); ++column) {
        setColumnHidden(column, IsHiddenItemColumn(column));
        setColumnWidth(column, static_cast<int>(width * headings.at(column).width));
        // Hidden columns still get their tiny width but are left out of used, so free counts only
        // what the shown columns leave.
        if (!IsHiddenItemColumn(column)) used += columnWidth(column);
    }
    // The parts leave some of the width unused; the description lines take it.
    const int free = std::max(0, width - used);
    // Example: with a viewport 900 pixels wide and shown parts summing to 0.95, used is about 855
    // and free about 45; Line1 then gains 22 and Line2 23, the odd pixel going to Line2.
    setColumnWidth(ItemColumn::Line1, columnWidth(ItemColumn::Line1) + free / 2);
    setColumnWidth(ItemColumn::Line2, columnWidth(ItemColumn::Line2) + free - free / 2);
}

void ItemListView::selectWholeRows() {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
}

QTreeWidgetItem* ItemListView::makeRow(const QStringList& texts) const {
    auto* row = new QTreeWidgetItem(texts);
    // Only the serial column is right-aligned; the others keep the default alignment.
    row->setTextAlignment(ItemColumn::Serial, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

void ItemListView::sortBySerial() {
    sortItems(ItemColumn::Serial, Qt::AscendingOrder);
}

void ItemListView::setRows(const std::vector<QStringList>& rows, const ProgressRun& running) {
    // The rollback restores settingRows_ on every return, so the setCurrentItem below emits no
    // rowPicked.
    const QScopedValueRollback setting(settingRows_, true);
    buildColumns();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    int added = 0;
    for (const QStringList& texts : rows) {
        items << makeRow(texts);
        // The progress moves once per row built; the rows are then shown in one addTopLevelItems
        // call.
        running.setValue(++added);
    }
    addTopLevelItems(items);
    sortBySerial();
    // The row with the lowest serial becomes current; with no rows nothing is.
    if (count() > 0) setCurrentItem(topLevelItem(0));
}

bool ItemListView::applyStore(ItemMode mode, const QStringList& texts) {
    const QScopedValueRollback setting(settingRows_, true);
    QTreeWidgetItem* current = currentItem();
    // A new row needs no current row; only a change or a deletion does.
    if (mode == ItemMode::New) {
        addTopLevelItem(makeRow(texts));
        sortBySerial();
        // The last row after sorting is selected, which is the new row when its serial is the
        // highest in the list.
        setCurrentItem(topLevelItem(count() - 1));
    } else if (current == nullptr) {
        return false;
    } else if (mode == ItemMode::Change) {
        // Only as many columns as texts holds are overwritten, and the row keeps its place without
        // a new sort.
        for (int column = 0; column < texts.size(); ++column)
            current->setText(column, texts.at(column));
    } else if (mode == ItemMode::Delete) {
        // Example: deleting the row at index 3 selects index 2; deleting index 0 selects the new
        // first row, and an emptied list has no current row.
        const int at = indexOfTopLevelItem(current);
        delete takeTopLevelItem(at);
        if (count() > 0) setCurrentItem(topLevelItem(std::max(0, at - 1)));
    }
    viewport()->update();
    return true;
}

void ItemListView::addImported(const ItemValues& values, qint32 itemCode) {
    QStringList texts;
    // Thirteen empty texts, one per column, so MainActivity, Permit, Date402 and Date403, which
    // the import leaves alone, hold empty text rather than a blank.
    for (int column = 0; column < ItemColumn::Count; ++column) texts << QString();
    texts[ItemColumn::Serial] = SerialCell(NumericValue(values.serial));
    texts[ItemColumn::Code] = values.code;
    texts[ItemColumn::Year] = values.year;
    texts[ItemColumn::Line1] = values.line1;
    texts[ItemColumn::Line2] = values.line2;
    texts[ItemColumn::Date404] = values.date404;
    texts[ItemColumn::ItemCode] = QString::number(itemCode);
    if (values.withdrawn) texts[ItemColumn::Withdrawn] = kMark;
    if (values.publicBenefit) texts[ItemColumn::PublicBenefit] = kMark;
    // Only the insertion is guarded; the row is neither sorted in nor made current here.
    const QScopedValueRollback setting(settingRows_, true);
    addTopLevelItem(makeRow(texts));
}

qint64 ItemListView::nextSerialNumber() const {
    if (count() == 0) return 1;
    // The last row's serial cell is read with NumericValue and raised by one, so the result is one
    // past the highest serial only while the list is sorted.
    return NumericValue(topLevelItem(count() - 1)->text(ItemColumn::Serial)) + 1;
}

QTreeWidgetItem* ItemListView::currentOrFirst() {
    if (count() == 0) return nullptr;
    if (currentItem() == nullptr) {
        const QScopedValueRollback setting(settingRows_, true);
        // Making the first row current happens under the guard, so it is not reported as a pick.
        setCurrentItem(topLevelItem(0));
    }
    return currentItem();
}

QList<ListedItem> ItemListView::listedItems() const {
    QList<ListedItem> items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i) {
        const QTreeWidgetItem* row = topLevelItem(i);
        items << ListedItem{row->text(ItemColumn::Line1), row->text(ItemColumn::Withdrawn) == kMark,
                            itemCodeOf(row)};
    }
    return items;
}

ItemValues ItemListView::valuesOf(const QTreeWidgetItem* row) {
    ItemValues values;
    // Serial and dates are trimmed instead of going through fieldText: a blank cell still becomes
    // empty text, and the serial loses its padding.
    values.serial = row->text(ItemColumn::Serial).trimmed();
    values.code = fieldText(row->text(ItemColumn::Code));
    values.year = fieldText(row->text(ItemColumn::Year));
    values.line1 = fieldText(row->text(ItemColumn::Line1));
    values.line2 = fieldText(row->text(ItemColumn::Line2));
    values.withdrawn = row->text(ItemColumn::Withdrawn) == kMark;
    values.mainActivity = row->text(ItemColumn::MainActivity) == kMark;
    values.publicBenefit = row->text(ItemColumn::PublicBenefit) == kMark;
    values.permit = fieldText(row->text(ItemColumn::Permit));
    values.date402 = row->text(ItemColumn::Date402).trimmed();
    values.date403 = row->text(ItemColumn::Date403).trimmed();
    values.date404 = row->text(ItemColumn::Date404).trimmed();
    return values;
}

qint32 ItemListView::itemCodeOf(const QTreeWidgetItem* row) {
    // A null row, or an item-code cell that is not a number, gives 0.
    return row == nullptr ? 0 : row->text(ItemColumn::ItemCode).trimmed().toInt();
}
