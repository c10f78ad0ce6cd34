#include "reference/FillList.h"

#include "app/WaitCursor.h"
#include "reference/ListRows.h"
#include "reference/ListSource.h"
#include "reference/ListView.h"

#include <QHeaderView>
#include <QProgressBar>
#include <memory>

namespace {

int columnWidth(int listWidth, const QList<double>& widths, int index, int fieldCount) {
    if (widths.size() == 1 || fieldCount < 2) return listWidth;
    const double part = widths.value(index, 0.0);
    if (part > 0) return qRound(listWidth * part);
    return listWidth / (fieldCount - 1) + 1;
}

void setUpColumns(ListView* list, const QStringList& captions, const QList<double>& widths,
                  const QStringList& fields) {
    QStringList headers;
    QList<int> sizes;
    const int listWidth = list->width();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).isEmpty()) continue;
        headers << (headers.isEmpty() ? u'«' + captions.at(i) + u'»' : captions.at(i));
        sizes << columnWidth(listWidth, widths, i, static_cast<int>(fields.size()));
    }
    list->setColumns(headers);
    for (int i = 0; i < sizes.size(); ++i) list->setColumnWidth(i, sizes.at(i));
    list->setHeaderHidden(false);
}

enum class RowOrder {
    ByFirstColumn,  // sorted by the first column once filled
    Listed,         // read in the order of the first column: shown as sorted without sorting
    AsRead,         // the query's order, unsorted
};

// The rows are shown straight from the texts read, so there is no work left
// per row to count; the bar still shows the rows' number as it always did.
void showProgress(QProgressBar* progress, qsizetype count) {
    if (progress == nullptr) return;
    progress->setRange(0, static_cast<int>(count) + 1);
    progress->setValue(static_cast<int>(count));
    progress->show();
}

bool fill(AppContext& context, const ListRowSource& source, ListView* list,
          const QStringList& captions, const QList<double>& widths, QProgressBar* progress,
          RowOrder order) {
    if (source.dataFile.isEmpty() || source.table.isEmpty() || list == nullptr) return false;
    list->setColumns({});
    if (source.fields.value(0).isEmpty() || captions.size() != source.fields.size()) return false;
    const std::shared_ptr<const ListRowTexts> rows = ReadListRows(context, source);
    if (!rows) return false;
    // A long list takes its time in the view as well.
    const WaitCursor wait;
    setUpColumns(list, captions, widths, source.fields);
    showProgress(progress, rows->rowCount());
    const bool listed = order == RowOrder::Listed;
    list->showRows(rows, listed);
    if (progress != nullptr) progress->hide();
    if (rows->rowCount() == 0) return false;
    if (listed) {
        list->showAsSortedByFirstColumn();
    } else if (order == RowOrder::ByFirstColumn) {
        // Setting the mark first lets enabling the sorting sort just once.
        list->header()->setSortIndicator(0, Qt::AscendingOrder);
        list->setSortingEnabled(true);
    }
    list->setCurrentRow(0);
    return true;
}

}  // namespace

bool FillList(AppContext& context, const QString& dataFile, const QString& table, ListView* list,
              const QStringList& captions, const QList<double>& widths, const QStringList& fields,
              const QString& sql, QProgressBar* progress, int keepOrder) {
    return fill(context, {dataFile, table, sql, fields}, list, captions, widths, progress,
                keepOrder == -1 ? RowOrder::AsRead : RowOrder::ByFirstColumn);
}

bool FillList(AppContext& context, const ListDefinition& definition, ListView* list,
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
