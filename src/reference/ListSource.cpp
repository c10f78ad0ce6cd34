/*
 * Turns the rows of a statement into ListRowTexts. The requested field names are resolved to
 * column indexes once, then each row's cells are appended in field order as UTF-8, with each
 * cell's end offset kept in a parallel array. Text columns pass through as the engine holds them,
 * while other cells are written out by the kind of value stored. Reading reserves room first and
 * gives back unused room at the end; an unknown field or texts reaching 4 GB throw DbError.
 */
#include "reference/ListSource.h"

#include "store/DbError.h"
#include "store/Query.h"

#include <cstdint>
#include <vector>

namespace {

// A requested field as found in the statement: its column index, and whether its cells are read as
// text or written out as yes/no.
struct SourceColumn {
    int index = -1;
    bool yesNo = false;
    bool text = false;  // a text column: its values are text or Null
};

std::vector<SourceColumn> resolve(const Query& query, const QStringList& fields) {
    std::vector<SourceColumn> columns;
    columns.reserve(fields.size());
    for (const QString& field : fields) {
        SourceColumn column;
        column.index = query.columnIndex(field);
        // The unknown field throws before any row is read, so no list is built from part of the
        // fields.
        if (column.index < 0) throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(field));
        column.yesNo = query.isYesNo(column.index);
        column.text = query.isTextColumn(column.index);
        columns.push_back(column);
    }
    return columns;
}

// Texts go over as the engine holds them; the rest is written out as the
// lists have always shown it.
void addCell(ListRowTexts& rows, const Query& query, const SourceColumn& column) {
    if (column.text) {
        const QByteArrayView text = query.utf8(column.index);
        // A Null in a text column becomes one blank, the same as a Null of any other column.
        rows.addCell(text.isNull() ? QByteArrayView(" ") : text);
        return;
    }
    switch (query.storage(column.index)) {
        case Query::Storage::Text:
        case Query::Storage::Blob:
            rows.addCell(query.utf8(column.index));
            return;
        case Query::Storage::Null:
            rows.addCell(" ");
            return;
        case Query::Storage::Integer: {
            const qint64 value = query.number(column.index);
            // A yes/no column writes True for any nonzero value, 1 or -1 alike, and False only for
            // 0.
            if (column.yesNo)
                rows.addCell(value != 0 ? "True" : "False");
            else
                rows.addCell(QByteArray::number(value));
            return;
        }
        case Query::Storage::Real:
            // Fifteen significant digits, so 0.1 is written as "0.1" and not as a long binary
            // expansion.
            rows.addCell(QByteArray::number(query.real(column.index), 'g', 15));
            return;
    }
}

}  // namespace

QString ListRowTexts::text(qsizetype row, int column) const {
    return QString::fromUtf8(utf8(row, column));
}

QByteArrayView ListRowTexts::utf8(qsizetype row, int column) const {
    // Cells lie row by row: with 3 columns, row 2 column 1 is cell 7, which starts at ends_[6] and
    // ends at ends_[7]; cell 0 starts at 0.
    const qsizetype cell = row * columnCount_ + column;
    const qsizetype begin = cell > 0 ? ends_[cell - 1] : 0;
    return QByteArrayView(bytes_.data() + begin, static_cast<qsizetype>(ends_[cell]) - begin);
}

QStringList ListRowTexts::row(qsizetype row) const {
    QStringList texts;
    texts.reserve(columnCount_);
    for (int column = 0; column < columnCount_; ++column) texts << text(row, column);
    return texts;
}

void ListRowTexts::reserveForReading() {
    // Both stay below the size from which the C library maps fresh pages for
    // every block, which would cost a page fault for every page filled.
    bytes_.reserve(64 * 1024);
    ends_.reserve(16 * 1024);
}

void ListRowTexts::releaseUnused() {
    // Shrinks only when less than half the reserved room was used, for example 10 KB of texts in
    // the 64 KB reserved.
    if (bytes_.size() < bytes_.capacity() / 2) bytes_.shrink_to_fit();
    if (ends_.size() < ends_.capacity() / 2) ends_.shrink_to_fit();
}

void ListRowTexts::addCell(QByteArrayView utf8) {
    // The check comes before the append, so every offset in ends_ fits in 32 bits.
    if (bytes_.size() + static_cast<std::size_t>(utf8.size()) > UINT32_MAX)
        throw DbError(QStringLiteral("A lista szövegei túl hosszúak a megjelenítéshez."));
    bytes_.append(utf8.data(), static_cast<std::size_t>(utf8.size()));
    ends_.push_back(static_cast<quint32>(bytes_.size()));
}

namespace ListSource {

ListRowTexts readRows(Database& db, const QString& tableOrSelect, const QStringList& fields) {
    Query query(db, tableOrSelect);
    const std::vector<SourceColumn> columns = resolve(query, fields);
    ListRowTexts rows(static_cast<int>(columns.size()));
    rows.reserveForReading();
    while (query.next())
        for (const SourceColumn& column : columns) addCell(rows, query, column);
    rows.releaseUnused();
    return rows;
}

}  // namespace ListSource
