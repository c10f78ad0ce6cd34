#include "reference/ListSource.h"

#include "store/Database.h"
#include "store/JetDialect.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace {

const QString kBlank = QStringLiteral(" ");

bool isYesNoType(const char* declared) {
    if (declared == nullptr) return false;
    const QString type = QString::fromLatin1(declared).trimmed().toUpper();
    return type == QLatin1String("BIT") || type == QLatin1String("YESNO") ||
           type == QLatin1String("BOOLEAN") || type == QLatin1String("LOGICAL");
}

const char* declaredTypeOf(const SQLite::Statement& statement, int column) {
    // Expressions have no declared type; SQLiteCpp reports that by throwing.
    try {
        return statement.getColumnDeclaredType(column);
    } catch (const SQLite::Exception&) {
        return nullptr;
    }
}

struct SourceColumn {
    int index = -1;
    bool yesNo = false;
};

std::vector<SourceColumn> resolve(const SQLite::Statement& statement, const QStringList& fields) {
    std::vector<SourceColumn> columns;
    columns.reserve(fields.size());
    const int count = statement.getColumnCount();
    for (const QString& field : fields) {
        SourceColumn column;
        for (int c = 0; c < count && column.index < 0; ++c)
            if (field.compare(QString::fromUtf8(statement.getColumnName(c)), Qt::CaseInsensitive) ==
                0)
                column.index = c;
        if (column.index < 0) throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(field));
        column.yesNo = isYesNoType(declaredTypeOf(statement, column.index));
        columns.push_back(column);
    }
    return columns;
}

QString textOf(const SQLite::Column& value, bool yesNo) {
    switch (value.getType()) {
        case SQLITE_NULL:
            return kBlank;
        case SQLITE_INTEGER:
            if (yesNo)
                return value.getInt64() != 0 ? QStringLiteral("True") : QStringLiteral("False");
            return QString::number(value.getInt64());
        case SQLITE_FLOAT:
            return QString::number(value.getDouble(), 'g', 15);
        case SQLITE_TEXT:
            return QString::fromUtf8(value.getText(), value.getBytes());
        default:
            return kBlank;
    }
}

}  // namespace

namespace ListSource {

std::vector<QStringList> readRows(Database& db, const QString& tableOrSelect,
                                  const QStringList& fields) {
    const QString sql = JetDialect::toSqlite(JetDialect::selectTextFor(tableOrSelect));
    std::vector<QStringList> rows;
    try {
        SQLite::Statement statement(db.engine(), sql.toStdString());
        const std::vector<SourceColumn> columns = resolve(statement, fields);
        while (statement.executeStep()) {
            QStringList row;
            row.reserve(static_cast<qsizetype>(columns.size()));
            for (const SourceColumn& column : columns)
                row << textOf(statement.getColumn(column.index), column.yesNo);
            rows.push_back(std::move(row));
        }
    } catch (const SQLite::Exception& e) {
        throw DbError(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), db.path()));
    }
    return rows;
}

}  // namespace ListSource
