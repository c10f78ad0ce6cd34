#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class Database;
struct sqlite3_stmt;

// Adds many rows to one table through one prepared statement, for writes of
// hundreds of rows where a Recordset's per-row statement and re-read would
// cost most of the time. Values are bound as a Recordset binds them (a bool
// as the yes/no value -1 or 0, a null QVariant as Null), in the order of the
// columns given. A table of an attached file is named with its schema
// ("BLOK.KMT_0001"). Every engine failure throws DbError naming the data file.
//
//     RowInserter items(db, "VA8_9DATA", {"LAPTETKOD", "BK9_01S01"});
//     items.insert({code, teaor});
class RowInserter {
  public:
    RowInserter(Database& db, const QString& table, const QStringList& columns);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    void insert(const QVariantList& values);

  private:
    [[noreturn]] void fail() const;

    Database& db_;
    int columnCount_ = 0;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
    // On a database server: the statement in the server's words.
    QString serverSql_;
};
