/*
 * Copies each row of the list, top to bottom, as its column texts in column order plus its tick
 * state; list must not be null.
 */
#include "items/ImportRows.h"

#include "reference/ListView.h"

std::vector<ImportSourceRow> ImportRowsOf(const ListView* list) {
    std::vector<ImportSourceRow> rows;
    rows.reserve(static_cast<size_t>(list->rowCount()));
    for (int i = 0; i < list->rowCount(); ++i) {
        ImportSourceRow row;
        for (int column = 0; column < list->columnCount(); ++column)
            row.columns << list->text(i, column);
        row.ticked = list->rows().isTicked(i);
        rows.push_back(std::move(row));
    }
    return rows;
}
