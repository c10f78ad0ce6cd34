#pragma once

#include <sqlite3.h>
#include <QByteArray>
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
