#pragma once

#include <sqlite3.h>
#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QString>

// Plain SQLite on a data file, outside the program's engine.

// Runs statements: for fixtures the program's dialect has no words for (a
// trigger that makes a write fail, a table renamed away). True when all of
// them ran.
inline bool rawExec(const QString& path, const QByteArray& sql) {
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                                        nullptr) == SQLITE_OK;
    const bool done =
        opened && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return done;
}

// The types a table's columns are declared with, by column name, as the
// schema wrote them ("TEXT (50)", "LONG"); empty when the table is not there.
inline QMap<QString, QString> rawColumnTypes(const QString& path, const QString& table) {
    QMap<QString, QString> types;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    const QByteArray name = table.toUtf8();
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?)", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, name.constData(), -1, SQLITE_TRANSIENT) == SQLITE_OK) {
        const auto text = [&statement](int column) {
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        };
        while (sqlite3_step(statement) == SQLITE_ROW) types.insert(text(0), text(1));
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return types;
}

// The width of a text column's type ("TEXT (50)" is 50); 0 for any other type.
inline int declaredTextWidth(const QString& type) {
    static const QRegularExpression text(QStringLiteral("^TEXT\\s*\\((\\d+)\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = text.match(type.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}
