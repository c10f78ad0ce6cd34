/*
 * Reads SELECT rows through one of two paths chosen in the constructor. On a database server the
 * translated text runs at once, all rows are held in a ServerResult and row_ is the cursor over
 * them. On the embedded SQLite engine a statement is prepared, its parameters are bound, and each
 * accessor reads that statement's current row. Every accessor tests rows_ first, so a set rows_
 * always means the server path and a null statement_. Call next() before reading the first row;
 * any engine failure ends in fail(), which throws DbError.
 */
#include "store/Query.h"

#include "store/Database.h"
#include "store/JetDialect.h"
#include "store/ServerConnection.h"
#include "store/SqlBinding.h"

#include <sqlite3.h>

Query::Query(Database& db, const QString& jetSql, const QVariantList& params)
    : db_(db), statement_(nullptr, sqlite3_finalize) {
    if (ServerConnection* server = db_.server()) {
        // Server path: the text is put in the server's dialect and run once, and every row arrives
        // here. statement_ stays null, so no SQLite call is ever made for this query.
        rows_ = server->run(server->translate(JetDialect::selectTextFor(jetSql)), params);
        return;
    }
    const QByteArray sql = JetDialect::toSqlite(JetDialect::selectTextFor(jetSql)).toUtf8();
    sqlite3_stmt* prepared = nullptr;
    // When prepare fails, prepared may still be null, and fail() throws before anything is stored.
    if (sqlite3_prepare_v2(db_.handle(), sql.constData(), static_cast<int>(sql.size()), &prepared,
                           nullptr) != SQLITE_OK)
        fail();
    // The statement is stored before binding so that a bind failure, which throws, still finalizes
    // it: members already built are destroyed when a constructor throws.
    statement_.reset(prepared);
    if (SqlBinding::bindAll(prepared, params) != SQLITE_OK) fail();
}

Query::~Query() = default;

bool Query::next() {
    // row_ starts at -1, so the first call moves to row 0. With 3 rows the calls return true,
    // true, true, then false once row_ reaches 3.
    if (rows_) return ++row_ < rows_->rowCount();
    const int step = sqlite3_step(statement_.get());
    if (step == SQLITE_ROW) return true;
    if (step == SQLITE_DONE) return false;
    // Any other step result, such as busy or error, throws; fail() never returns, so no return
    // value is needed here.
    fail();
}

int Query::columnCount() const {
    if (rows_) return rows_->columnCount();
    return sqlite3_column_count(statement_.get());
}

QString Query::columnName(int column) const {
    if (rows_) return rows_->columnName(column);
    return QString::fromUtf8(sqlite3_column_name(statement_.get(), column));
}

// A linear scan that returns the first match, so with two columns of the same name the second is
// never found.
int Query::columnIndex(const QString& name) const {
    const int count = columnCount();
    for (int column = 0; column < count; ++column)
        if (name.compare(columnName(column), Qt::CaseInsensitive) == 0) return column;
    return -1;
}

bool Query::isYesNo(int column) const {
    // The server answers by the result column's source table and table column.
    if (rows_) return db_.server()->isYesNo(rows_->table(column), rows_->tableColumn(column));
    const char* declared = sqlite3_column_decltype(statement_.get(), column);
    if (declared == nullptr) return false;
    const QString type = QString::fromLatin1(declared).trimmed().toUpper();
    return type == QLatin1String("BIT") || type == QLatin1String("YESNO") ||
           type == QLatin1String("BOOLEAN") || type == QLatin1String("LOGICAL");
}

Query::Storage Query::storage(int column) const {
    if (rows_) {
        if (rows_->isNull(row_, column)) return Storage::Null;
        switch (rows_->kind(column)) {
            case 'i':
            case 'y':
                return Storage::Integer;
            case 'r':
                return Storage::Real;
            case 'n':
                // This kind is decided per row by the held value: 2.5 reads as Real, 3 reads as
                // Integer.
                return rows_->value(row_, column).typeId() == QMetaType::Double ? Storage::Real
                                                                                : Storage::Integer;
            case 'b':
                return Storage::Blob;
            default:
                return Storage::Text;
        }
    }
    switch (sqlite3_column_type(statement_.get(), column)) {
        case SQLITE_INTEGER:
            return Storage::Integer;
        case SQLITE_FLOAT:
            return Storage::Real;
        case SQLITE_TEXT:
            return Storage::Text;
        case SQLITE_BLOB:
            return Storage::Blob;
        default:
            return Storage::Null;
    }
}

bool Query::isTextColumn(int column) const {
    // Only a text column that has a source table counts; a text value whose table is 0 does not.
    if (rows_) return rows_->kind(column) == 't' && rows_->table(column) != 0;
    const char* declared = sqlite3_column_decltype(statement_.get(), column);
    if (declared == nullptr) return false;
    // The engine's rules for text affinity: "INT" anywhere wins first.
    const QByteArray type = QByteArray(declared).toUpper();
    // "INTEGER" gives false here; "VARCHAR(20)" and "NCLOB" give true; "REAL" gives false.
    if (type.contains("INT")) return false;
    return type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT");
}

bool Query::isNull(int column) const {
    if (rows_) return rows_->isNull(row_, column);
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

bool Query::isInteger(int column) const {
    if (rows_) return storage(column) == Storage::Integer;
    return sqlite3_column_type(statement_.get(), column) == SQLITE_INTEGER;
}

bool Query::isReal(int column) const {
    if (rows_) return storage(column) == Storage::Real;
    return sqlite3_column_type(statement_.get(), column) == SQLITE_FLOAT;
}

QString Query::text(int column) const {
    if (rows_)
        return rows_->kind(column) == 't' ? rows_->text(row_, column)
                                          : rows_->value(row_, column).toString();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    return text != nullptr ? QString::fromUtf8(text, sqlite3_column_bytes(statement_.get(), column))
                           : QString();
}

QByteArrayView Query::utf8(int column) const {
    if (rows_) {
        // A yes/no value reads as the number it stands for.
        if (rows_->kind(column) == 'y' && !rows_->isNull(row_, column))
            return rows_->utf8(row_, column) == "t" ? QByteArrayView("-1") : QByteArrayView("0");
        return rows_->utf8(row_, column);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    return text != nullptr ? QByteArrayView(text, sqlite3_column_bytes(statement_.get(), column))
                           : QByteArrayView();
}

qint64 Query::number(int column) const {
    if (rows_) {
        const QVariant value = rows_->value(row_, column);
        // A real number is cut to its whole part, as the embedded engine does.
        return value.typeId() == QMetaType::Double ? qint64(value.toDouble()) : value.toLongLong();
    }
    return sqlite3_column_int64(statement_.get(), column);
}

double Query::real(int column) const {
    if (rows_) return rows_->value(row_, column).toDouble();
    return sqlite3_column_double(statement_.get(), column);
}

QVariant Query::value(int column) const {
    if (rows_) return rows_->value(row_, column);
    return SqlBinding::valueOf(statement_.get(), column);
}

void Query::fail() const {
    // The message is the connection's latest SQLite error, followed by the data file's shown path
    // in brackets.
    throw DbError(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db_.handle())),
                                                db_.shownPath()));
}
