#include "reference/FillList.h"

#include "app/WaitCursor.h"
#include "reference/ListItem.h"
#include "reference/ListRows.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QTreeWidget>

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

void addRows(QTreeWidget* list, const std::vector<QStringList>& rows, QProgressBar* progress) {
    if (progress != nullptr) {
        progress->setRange(0, static_cast<int>(rows.size()) + 1);
        progress->setValue(0);
        progress->show();
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const QStringList& row : rows) {
        items << new ListItem(row);
        if (progress != nullptr) progress->setValue(progress->value() + 1);
    }
    list->addTopLevelItems(items);
}

}  // namespace

bool FillList(AppContext& context, const QString& dataFile, const QString& table, QTreeWidget* list,
              const QStringList& captions, const QList<double>& widths, const QStringList& fields,
              const QString& sql, QProgressBar* progress, int keepOrder) {
    if (dataFile.isEmpty() || table.isEmpty() || list == nullptr) return false;
    emptyList(list);
    if (fields.value(0).isEmpty() || captions.size() != fields.size()) return false;
    const std::optional<std::vector<QStringList>> rows =
        ReadListRows(context, dataFile, table, fields, sql);
    if (!rows) return false;
    // A long list takes its time in the view as well.
    const WaitCursor wait;
    setUpColumns(list, captions, widths, fields);
    addRows(list, *rows, progress);
    if (progress != nullptr) progress->hide();
    if (rows->empty()) return false;
    if (keepOrder != -1) {
        // Setting the indicator first lets enabling the sorting sort just once.
        list->header()->setSortIndicator(0, Qt::AscendingOrder);
        list->setSortingEnabled(true);
    }
    list->setCurrentItem(list->topLevelItem(0));
    return true;
}

bool FillList(AppContext& context, const ListDefinition& definition, QTreeWidget* list,
              QProgressBar* progress) {
    return FillList(context, definition.dataFile, definition.table, list, definition.captions(),
                    definition.widths(), definition.fields(), definition.sql, progress,
                    definition.keepOrder);
}
