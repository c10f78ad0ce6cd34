#include "reference/FillList.h"

#include "app/WaitCursor.h"
#include "core/PercentSteps.h"
#include "reference/ListItem.h"
#include "reference/ListRows.h"
#include "reference/ListSource.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QTreeWidget>

#include <QSignalBlocker>
#include <memory>

namespace {

void emptyList(QTreeWidget* list) {
    list->setSortingEnabled(false);
    list->clear();
    list->setColumnCount(0);
}

int columnWidth(int listWidth, const QList<double>& widths, int index, int fieldCount) {
    if (widths.size() == 1 || fieldCount < 2) return listWidth;
    const double part = widths.value(index, 0.0);
    if (part > 0) return qRound(listWidth * part);
    return listWidth / (fieldCount - 1) + 1;
}

void setUpColumns(QTreeWidget* list, const QStringList& captions, const QList<double>& widths,
                  const QStringList& fields) {
    QStringList headers;
    QList<int> sizes;
    const int listWidth = list->width();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).isEmpty()) continue;
        headers << (headers.isEmpty() ? u'«' + captions.at(i) + u'»' : captions.at(i));
        sizes << columnWidth(listWidth, widths, i, static_cast<int>(fields.size()));
    }
    list->setColumnCount(static_cast<int>(headers.size()));
    list->setHeaderLabels(headers);
    for (int i = 0; i < sizes.size(); ++i) list->setColumnWidth(i, sizes.at(i));
    // Report view: one line per row, no tree decoration, whole rows selected.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderHidden(false);
    list->header()->setStretchLastSection(false);
}

enum class RowOrder {
    ByFirstColumn,  // sorted by the first column once filled
    Listed,         // read in the order of the first column: shown as sorted without sorting
    AsRead,         // the query's order, unsorted
};

// The items show the rows from the shared row texts; the list gets them all at
// once, which spares the view a change per row.
QList<QTreeWidgetItem*> makeItems(const std::shared_ptr<const ListRowTexts>& rows,
                                  QProgressBar* progress) {
    const qsizetype count = rows->rowCount();
    PercentSteps steps(count);
    if (progress != nullptr) {
        progress->setRange(0, static_cast<int>(count) + 1);
        progress->setValue(0);
        progress->show();
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    for (qsizetype row = 0; row < count; ++row) {
        items << new ListItem(rows, row);
        if (progress != nullptr && steps.reached(row + 1))
            progress->setValue(static_cast<int>(row + 1));
    }
    return items;
}

// Marks the list as sorted by its first column without sorting it. Enabling
// the sorting sorts by the indicator's column at once; with the indicator on
// no column there is nothing to sort, and the indicator is then put on the
// first column without telling the view, which would sort.
void showAsSortedByFirstColumn(QTreeWidget* list) {
    list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    list->setSortingEnabled(true);
    const QSignalBlocker quiet(list->header());
    list->header()->setSortIndicator(0, Qt::AscendingOrder);
}

bool fill(AppContext& context, const ListRowSource& source, QTreeWidget* list,
          const QStringList& captions, const QList<double>& widths, QProgressBar* progress,
          RowOrder order) {
    if (source.dataFile.isEmpty() || source.table.isEmpty() || list == nullptr) return false;
    emptyList(list);
    if (source.fields.value(0).isEmpty() || captions.size() != source.fields.size()) return false;
    const std::shared_ptr<const ListRowTexts> rows = ReadListRows(context, source);
    if (!rows) return false;
    // A long list takes its time in the view as well.
    const WaitCursor wait;
    setUpColumns(list, captions, widths, source.fields);
    list->addTopLevelItems(makeItems(rows, progress));
    if (progress != nullptr) progress->hide();
    if (rows->rowCount() == 0) return false;
    if (order == RowOrder::Listed) {
        showAsSortedByFirstColumn(list);
    } else if (order == RowOrder::ByFirstColumn) {
        // Setting the indicator first lets enabling the sorting sort just once.
        list->header()->setSortIndicator(0, Qt::AscendingOrder);
        list->setSortingEnabled(true);
    }
    list->setCurrentItem(list->topLevelItem(0));
    return true;
}

}  // namespace

bool FillList(AppContext& context, const QString& dataFile, const QString& table, QTreeWidget* list,
              const QStringList& captions, const QList<double>& widths, const QStringList& fields,
              const QString& sql, QProgressBar* progress, int keepOrder) {
    return fill(context, {dataFile, table, sql, fields}, list, captions, widths, progress,
                keepOrder == -1 ? RowOrder::AsRead : RowOrder::ByFirstColumn);
}

bool FillList(AppContext& context, const ListDefinition& definition, QTreeWidget* list,
              QProgressBar* progress) {
    RowOrder order = RowOrder::ByFirstColumn;
    if (definition.keepOrder == -1)
        order = RowOrder::AsRead;
    else if (definition.inListOrder)
        order = RowOrder::Listed;
    return fill(context,
                {definition.dataFile, definition.table, definition.sql, definition.fields()}, list,
                definition.captions(), definition.widths(), progress, order);
}
