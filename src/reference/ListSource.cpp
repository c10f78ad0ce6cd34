#include "reference/ListSource.h"

#include "store/DbError.h"
#include "store/Query.h"

namespace {

const QString kBlank = QStringLiteral(" ");

struct SourceColumn {
    int index = -1;
    bool yesNo = false;
};

std::vector<SourceColumn> resolve(const Query& query, const QStringList& fields) {
    std::vector<SourceColumn> columns;
    columns.reserve(fields.size());
    for (const QString& field : fields) {
        SourceColumn column;
        column.index = query.columnIndex(field);
        if (column.index < 0) throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(field));
        column.yesNo = query.isYesNo(column.index);
        columns.push_back(column);
    }
    return columns;
}

QString textOf(const Query& query, const SourceColumn& column) {
    if (query.isNull(column.index)) return kBlank;
    if (query.isInteger(column.index)) {
        const qint64 value = query.number(column.index);
        if (column.yesNo) return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(value);
    }
    if (query.isReal(column.index)) return QString::number(query.real(column.index), 'g', 15);
    return query.text(column.index);
}

}  // namespace

namespace ListSource {

std::vector<QStringList> readRows(Database& db, const QString& tableOrSelect,
                                  const QStringList& fields) {
    Query query(db, tableOrSelect);
    const std::vector<SourceColumn> columns = resolve(query, fields);
    std::vector<QStringList> rows;
    while (query.next()) {
        QStringList row;
        row.reserve(static_cast<qsizetype>(columns.size()));
        for (const SourceColumn& column : columns) row << textOf(query, column);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace ListSource
