/*
 * Moves values both ways between QVariant and SQLite, once through SQLiteCpp's Statement and
 * Column and once through the raw C API. Binding maps null to NULL, bool to -1/0, integers to
 * 64-bit, floats to double, and byte arrays to blobs; everything else goes as text. Reading maps
 * the four storage classes back to qlonglong, double, QString and QByteArray, and NULL to a null
 * QVariant. Parameter indexes are 1-based, as SQLite counts them.
 */
#include "store/SqlBinding.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

namespace SqlBinding {

void bind(SQLite::Statement& statement, int index, const QVariant& value) {
    // Tested before the type, so a null variant binds NULL whatever its type.
    if (value.isNull()) {
        statement.bind(index);
        return;
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
            // true binds -1 and false 0, the yes/no values the embedded engine keeps.
            statement.bind(index, value.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Char:
        case QMetaType::UChar:
            // Every listed integer type, signed or not, goes through toLongLong as one 64-bit
            // integer.
            statement.bind(index, static_cast<int64_t>(value.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            statement.bind(index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            statement.bind(index, bytes.constData(), static_cast<int>(bytes.size()));
            break;
        }
        default:
            // Any other type, QString included, binds as the text of toString(); a type with no
            // text form gives an empty string.
            statement.bind(index, value.toString().toStdString());
    }
}

void bindAll(SQLite::Statement& statement, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) bind(statement, i + 1, values.at(i));
}

// Here integers are picked by canConvert instead of a type list, so any type that converts to
// qlonglong binds as int64. QString is excluded because a string converts too and would lose its
// text. The loop stops at the first failing bind and returns that code.
int bindAll(sqlite3_stmt* statement, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement, index);
        } else if (value.typeId() == QMetaType::Bool) {
            rc = sqlite3_bind_int(statement, index, value.toBool() ? -1 : 0);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            rc = sqlite3_bind_double(statement, index, value.toDouble());
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because bytes is
            // destroyed when this branch ends; the same holds for text below.
            rc = sqlite3_bind_blob(statement, index, bytes.constData(),
                                   static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        } else if (value.canConvert<qlonglong>() && value.typeId() != QMetaType::QString) {
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(statement, index, text.constData(),
                                   static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// Goes by the value's storage class in this row, not by the declared column type, so one column
// can give different QVariant types from row to row.
QVariant valueOf(const SQLite::Column& column) {
    switch (column.getType()) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(column.getInt64());
        case SQLITE_FLOAT:
            return column.getDouble();
        case SQLITE_TEXT:
            return QString::fromUtf8(column.getText(), column.getBytes());
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes());
        default:
            return QVariant();
    }
}

QVariant valueOf(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT: {
            // The text pointer is taken before its byte count, so the count is that of the UTF-8
            // form, and the text is copied at once into a QString.
            const auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
        }
        case SQLITE_BLOB: {
            const auto blob = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return QByteArray(blob, sqlite3_column_bytes(statement, column));
        }
        default:
            return QVariant();
    }
}

}  // namespace SqlBinding
