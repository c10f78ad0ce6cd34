#pragma once

// Plain SQLite doing what the program's item store does, for the baselines of
// the item benchmarks: a connection that waits for other copies' locks, and
// the statements the key allocation runs to hand out one item code.

#include <sqlite3.h>
#include <QString>

#include <chrono>
#include <initializer_list>
#include <thread>

// Other program copies of the contended benchmarks may hold the file a while.
constexpr int kBusyTimeoutMs = 15000;

class RawDb {
  public:
    explicit RawDb(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        return stmt;
    }
    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

inline void bindText(sqlite3_stmt* stmt, int index, const char* text) {
    sqlite3_bind_text(stmt, index, text, -1, SQLITE_STATIC);
}

// The statements the key allocation runs for one code of "VA8_9DATA": the row
// read, marked in one transaction, read three times to confirm, its code moved
// on in a second transaction; then read and released in a third. With a pause,
// the confirming reads wait as long apart as the allocation's own do.
inline sqlite3_int64 rawKeyPair(const QString& lapok, std::chrono::milliseconds pause = {}) {
    const auto readRow = [](RawDb& db, sqlite3_int64& newKod) {
        sqlite3_stmt* stmt =
            db.prepare("SELECT _rowid_, * FROM KMTKODOK WHERE TABLENAME = 'VA8_9DATA'");
        sqlite3_int64 rowid = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            rowid = sqlite3_column_int64(stmt, 0);
            newKod = sqlite3_column_int64(stmt, 2);
        }
        sqlite3_finalize(stmt);
        return rowid;
    };
    const auto write = [&readRow](RawDb& db, const char* sql,
                                  std::initializer_list<sqlite3_int64> values) {
        db.exec("BEGIN IMMEDIATE");
        sqlite3_int64 ignored = 0;
        readRow(db, ignored);
        sqlite3_stmt* stmt = db.prepare(sql);
        int index = 0;
        for (const sqlite3_int64 value : values) sqlite3_bind_int64(stmt, ++index, value);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        db.exec("COMMIT");
    };
    sqlite3_int64 code = 0;
    {
        RawDb db(lapok);
        sqlite3_int64 newKod = 0;
        const sqlite3_int64 rowid = readRow(db, newKod);
        write(db, "UPDATE KMTKODOK SET TRANSLOCK = -1, BELEPKOD = ? WHERE _rowid_ = ?", {1, rowid});
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && pause.count() > 0) std::this_thread::sleep_for(pause);
            readRow(db, newKod);
        }
        code = newKod + 1;
        write(db, "UPDATE KMTKODOK SET OLDKOD = ?, NEWKOD = ? WHERE _rowid_ = ?",
              {newKod, code, rowid});
    }
    {
        RawDb db(lapok);
        sqlite3_int64 newKod = 0;
        const sqlite3_int64 rowid = readRow(db, newKod);
        write(db, "UPDATE KMTKODOK SET TRANSLOCK = 0 WHERE _rowid_ = ?", {rowid});
    }
    return code;
}
