#include "items/ImportRows.h"

#include "reference/TickList.h"

#include <QTreeWidget>

std::vector<ImportSourceRow> ImportRowsOf(const QTreeWidget* list) {
    std::vector<ImportSourceRow> rows;
    rows.reserve(static_cast<size_t>(list->topLevelItemCount()));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        ImportSourceRow row;
        for (int column = 0; column < list->columnCount(); ++column)
            row.columns << item->text(column);
        row.ticked = TickList::isTicked(item);
        rows.push_back(std::move(row));
    }
    return rows;
}
