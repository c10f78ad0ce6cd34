#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class Database;
class ServerResult;
struct sqlite3_stmt;

// A forward-only read of a SELECT, row by row, straight from the engine's
// statement: the statement text in the program's dialect, values from outside
// input bound to its "?" placeholders. For reading many rows without holding
// them; rows that are to be edited go through a Recordset.
//
//     Query query(db, "SELECT CEGKOD, CEGNEV FROM CEGEK WHERE TOROLT = FALSE");
//     while (query.next()) use(query.number(0), query.text(1));
//
// Every engine failure throws DbError naming the data file.
class Query {
  public:
    Query(Database& db, const QString& jetSql, const QVariantList& params = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Steps to the next row; false after the last one.
    bool next();

    int columnCount() const;
    QString columnName(int column) const;
    // The position of a column by name, compared without regard to case; -1 when none.
    int columnIndex(const QString& name) const;
    // Whether the column was declared as a yes/no column.
    bool isYesNo(int column) const;
    // Whether the column is a table column declared as text, which the engine
    // stores every value of as text (or Null).
    bool isTextColumn(int column) const;

    // Values of the current row.
    enum class Storage { Null, Integer, Real, Text, Blob };
    // What the column holds in this row, in one call to the engine.
    Storage storage(int column) const;
    bool isNull(int column) const;
    bool isInteger(int column) const;
    bool isReal(int column) const;
    QString text(int column) const;  // Null reads as empty text
    // The text as the engine holds it (UTF-8), without a copy: valid until the
    // next step. For rows whose texts are kept as they come.
    QByteArrayView utf8(int column) const;
    qint64 number(int column) const;  // Null reads as 0
    double real(int column) const;
    QVariant value(int column) const;  // Null as a null QVariant

  private:
    [[noreturn]] void fail() const;

    Database& db_;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
    // On a database server the rows come at once; the current one is row_.
    std::unique_ptr<ServerResult> rows_;
    int row_ = -1;
};
