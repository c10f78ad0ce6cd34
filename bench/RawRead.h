#pragma once

// The plain-SQLite side of a read benchmark: a fresh connection, one statement
// with its texts bound to ?1, ?2, ..., and every row's columns taken as
// pointers, without any conversion — the least any reader of the rows does.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <initializer_list>

// Returns the number of rows read.
inline int RawReadRows(const char* path, const char* sql, std::initializer_list<const char*> texts,
                       std::initializer_list<int> columns) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int parameter = 0;
    for (const char* text : texts) sqlite3_bind_text(stmt, ++parameter, text, -1, SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (const int column : columns)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
        ++rows;
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return rows;
}
