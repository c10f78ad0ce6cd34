/*
 * Reads the rows a report prints from the register database. The selection prefix is parsed into a
 * table, column and key. The source's table is queried for the rows whose column equals the key.
 * Each row is then widened with the fields of its joined tables. Table and column names are
 * checked against a plain identifier pattern before they enter SQL text, while values travel as
 * bound parameters.
 */
#include "export/ReportRows.h"

#include "core/AppContext.h"
#include "core/ProgramPaths.h"
#include "store/OpenDataFile.h"

#include <QRegularExpression>

namespace {

QString bracketed(const QString& name) {
    return u'[' + name + u']';
}

// A field with no value is stored as an invalid QVariant; names are upper-cased so lookups do not
// depend on the case the database reports.
void addFields(const Recordset& rows, const QString& prefix, ReportRecord& record) {
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const auto value = rows.field(i);
        record.insert(prefix + rows.fieldName(i).toUpper(), value ? *value : QVariant());
    }
}

}  // namespace

bool IsReportIdentifier(const QString& name) {
    // A letter or underscore first, then letters, digits or underscores, 64 characters at most.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return pattern.match(name).hasMatch();
}

std::optional<ReportSelection> ReportSelection::parse(const QString& prefix, int key) {
    // Spaces around the braces, dot and equals sign are tolerated: "{ VA8_9 . BELEPKOD } =" gives
    // table VA8_9 and column BELEPKOD, while anything after the equals sign fails the match.
    static const QRegularExpression pattern(
        QStringLiteral("^\\{\\s*([^.{}\\s]+)\\s*\\.\\s*([^.{}\\s]+)\\s*\\}\\s*=\\s*$"));
    const auto match = pattern.match(prefix);
    if (!match.hasMatch()) return std::nullopt;
    ReportSelection selection{match.captured(1), match.captured(2), key};
    if (!IsReportIdentifier(selection.table) || !IsReportIdentifier(selection.column))
        return std::nullopt;
    return selection;
}

QString ReportSelection::formula() const {
    // Example: table VA8_9, column BELEPKOD and key 42 give "{VA8_9.BELEPKOD}=42".
    return QStringLiteral("{%1.%2}=%3").arg(table, column).arg(key);
}

QList<ReportRecord> ReadReportRecords(Database& db, const ReportSource& source,
                                      const ReportSelection& selection) {
    if (selection.table.compare(source.table, Qt::CaseInsensitive) != 0)
        throw DbError(
            QStringLiteral("A kiválasztás a(z) %1 táblára szól, a report a(z) %2 táblát olvassa.")
                .arg(selection.table, source.table));
    // Names reach the statement only after they matched the identifier pattern;
    // the key and the joined values are bound.
    const auto named = [](const QString& name) {
        if (!IsReportIdentifier(name))
            throw DbError(QStringLiteral("Hibás tábla- vagy mezőnév: ") + name);
        return bracketed(name);
    };
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                      .arg(named(source.table), named(selection.column));
    if (!source.orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + named(source.orderBy);
    Recordset rows = db.openRecordset(sql, {selection.key});

    QList<ReportRecord> records;
    QHash<QString, ReportRecord> joined;  // "TABLE\nvalue" -> the joined table's fields
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        ReportRecord record;
        addFields(rows, QString(), record);
        for (const ReportJoin& join : source.joins) {
            const QVariant value = record.value(join.column.toUpper());
            // Rows that share a join value reuse one lookup; a null value, and a value with no
            // matching row, cache an empty field set, so the join adds nothing to the record.
            const QString cacheKey = join.table.toUpper() + u'\n' + value.toString();
            auto cached = joined.constFind(cacheKey);
            if (cached == joined.constEnd()) {
                ReportRecord fields;
                if (!value.isNull()) {
                    Recordset match =
                        db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                             .arg(named(join.table), named(join.column)),
                                         {value});
                    // Only the first matching row is joined, its fields prefixed with the
                    // upper-case table name and a dot.
                    if (match.recordCount() > 0) {
                        match.moveFirst();
                        addFields(match, join.table.toUpper() + u'.', fields);
                    }
                }
                cached = joined.insert(cacheKey, fields);
            }
            // Joined fields overwrite any keys of the same name already in the record.
            for (auto it = cached->constBegin(); it != cached->constEnd(); ++it)
                record.insert(it.key(), it.value());
        }
        records << record;
    }
    return records;
}

QList<ReportRecord> ReadReportRecords(AppContext& context, const ReportSource& source,
                                      const ReportSelection& selection) {
    // The database handle lives only for this call.
    Database db = openDataFile(context, context.paths().lapokDb());
    return ReadReportRecords(db, source, selection);
}
