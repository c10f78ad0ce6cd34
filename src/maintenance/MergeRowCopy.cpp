/*
 * Copies rows from an older data set into a target table by column position. The constructor reads
 * the target's column layout and collects the source positions to keep, which is every position
 * except the optional dropped column. It then checks the kept names against the target names pair
 * by pair, ignoring case, and prepares one parameterised INSERT that names every target column.
 * Each add call builds the values in target order from the current source row, overwrites the
 * named replacements and runs that INSERT.
 */
#include "maintenance/MergeRowCopy.h"

#include "store/Database.h"
#include "store/Query.h"

namespace {

QString bracketed(const QString& column) {
    return u'[' + column + u']';
}

qsizetype positionOf(const QStringList& columns, const QString& name) {
    for (qsizetype column = 0; column < columns.size(); ++column)
        if (columns.at(column).compare(name, Qt::CaseInsensitive) == 0) return column;
    return -1;
}

}  // namespace

MergeRowCopy::MergeRowCopy(Database& target, const QString& targetTable,
                           const QStringList& sourceColumns, const QString& droppedColumn)
    : target_(target), targetTable_(targetTable) {
    {
        // The always-false condition returns no rows, so only the target table's column names are
        // read.
        const Query layout(target_, QStringLiteral("SELECT * FROM ") + targetTable_ +
                                        QStringLiteral(" WHERE 0 = 1;"));
        for (int column = 0; column < layout.columnCount(); ++column)
            targetColumns_ << layout.columnName(column);
    }
    // An empty droppedColumn keeps every position. For example, source A,OLD,B with droppedColumn
    // "old" gives positions 0 and 2.
    for (int position = 0; position < sourceColumns.size(); ++position)
        if (droppedColumn.isEmpty() ||
            sourceColumns.at(position).compare(droppedColumn, Qt::CaseInsensitive) != 0)
            sourcePositions_.push_back(position);

    // Copying by position into a table laid out otherwise would put every value
    // into the wrong column without a word.
    bool same = static_cast<qsizetype>(sourcePositions_.size()) == targetColumns_.size();
    for (int column = 0; same && column < targetColumns_.size(); ++column)
        same = sourceColumns.at(sourcePositions_[column])
                   .compare(targetColumns_.at(column), Qt::CaseInsensitive) == 0;
    if (!same)
        throw DbError(QStringLiteral("A(z) %1 tábla oszlopai eltérnek: %2 / %3")
                          .arg(targetTable_, sourceColumns.join(u','), targetColumns_.join(u',')));

    QStringList columns;
    QStringList marks;
    for (const QString& column : targetColumns_) {
        columns << bracketed(column);
        marks << QStringLiteral("?");
    }
    insertSql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                     .arg(targetTable_, columns.join(u','), marks.join(u','));
}

void MergeRowCopy::add(const Recordset& source, const Replacements& replaced) {
    QVariantList values;
    values.reserve(targetColumns_.size());
    for (int column = 0; column < targetColumns_.size(); ++column)
        values << source.field(sourcePositions_[column]).value_or(QVariant());
    for (const auto& [name, value] : replaced) {
        const qsizetype column = positionOf(targetColumns_, name);
        if (column < 0)
            throw DbError(
                QStringLiteral("A(z) %1 táblának nincs %2 oszlopa.").arg(targetTable_, name));
        // Replacements are applied after the copy, so they win over the source value. A later pair
        // with the same name overwrites an earlier one.
        values[column] = value;
    }
    target_.execute(insertSql_, values);
}
