#include "reference/ListSource.h"

#include "store/Database.h"
#include "store/JetDialect.h"

#include <sqlite3.h>

#include <memory>

namespace {

const QString kBlank = QStringLiteral(" ");

// The rows are read straight from the engine's statement: a list of thousands of
// rows would otherwise pass every value through a wrapper object.
struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

DbError engineError(sqlite3* db, const QString& path) {
    return DbError(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db)), path));
}

bool isYesNoType(const char* declared) {
    if (declared == nullptr) return false;
    const QString type = QString::fromLatin1(declared).trimmed().toUpper();
    return type == QLatin1String("BIT") || type == QLatin1String("YESNO") ||
           type == QLatin1String("BOOLEAN") || type == QLatin1String("LOGICAL");
}

struct SourceColumn {
    int index = -1;
    bool yesNo = false;
};

std::vector<SourceColumn> resolve(sqlite3_stmt* statement, const QStringList& fields) {
    std::vector<SourceColumn> columns;
    columns.reserve(fields.size());
    const int count = sqlite3_column_count(statement);
    for (const QString& field : fields) {
        SourceColumn column;
        for (int c = 0; c < count && column.index < 0; ++c)
            if (field.compare(QString::fromUtf8(sqlite3_column_name(statement, c)),
                              Qt::CaseInsensitive) == 0)
                column.index = c;
        if (column.index < 0) throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(field));
        column.yesNo = isYesNoType(sqlite3_column_decltype(statement, column.index));
        columns.push_back(column);
    }
    return columns;
}

QString textOf(sqlite3_stmt* statement, int index, bool yesNo) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL:
            return kBlank;
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(statement, index);
            if (yesNo) return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
            return QString::number(value);
        }
        case SQLITE_FLOAT:
            return QString::number(sqlite3_column_double(statement, index), 'g', 15);
        case SQLITE_TEXT:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                sqlite3_column_bytes(statement, index));
        default:
            return kBlank;
    }
}

}  // namespace

namespace ListSource {

std::vector<QStringList> readRows(Database& db, const QString& tableOrSelect,
                                  const QStringList& fields) {
    const QByteArray sql = JetDialect::toSqlite(JetDialect::selectTextFor(tableOrSelect)).toUtf8();
    sqlite3* handle = db.handle();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &prepared,
                           nullptr) != SQLITE_OK)
        throw engineError(handle, db.path());
    const Statement statement(prepared);
    const std::vector<SourceColumn> columns = resolve(prepared, fields);
    std::vector<QStringList> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        QStringList row;
        row.reserve(static_cast<qsizetype>(columns.size()));
        for (const SourceColumn& column : columns)
            row << textOf(prepared, column.index, column.yesNo);
        rows.push_back(std::move(row));
    }
    if (step != SQLITE_DONE) throw engineError(handle, db.path());
    return rows;
}

}  // namespace ListSource
