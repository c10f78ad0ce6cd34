#pragma once

#include <QString>
#include <QVariantList>

class AppContext;
class Database;
class DbError;

// The two files every item write touches, on one connection: LAPOK.MDB with
// BLOKKOD.MDB attached. One Transaction on it covers an item row and its index
// row, and the engine commits both files or neither, so that a write that
// fails half-way (another workstation holding one of the files) leaves no
// index row without its item, nor an item without its index row.
//
// The items are written as LAPOK's own tables ("VA8_9Data"); the company's
// index table through ItemIndexRows, which names it with the attached file's
// schema.
Database OpenItemFiles(AppContext& context);

// The message of an item write that failed in the engine: what failed (the
// headline), that nothing of it was stored, what the user can do, and the
// engine's own words.
QString ItemWriteFailureText(const QString& headline, const DbError& error);

// True when the file (with a schema name, the file attached under it) holds
// the table under exactly that name, system tables ("MSys…") left aside.
bool HasIndexTable(const Database& files, const QString& table, const QString& schema = {});

// The rows of a company's item index table in the attached BLOKKOD.MDB,
// written inside the transaction of the connection they came with.
class ItemIndexRows {
  public:
    // table: the index table name rebuilt from the company code ("KMT_0012"),
    // the only spelling that goes into statement texts.
    ItemIndexRows(Database& itemFiles, const QString& table);

    // True when BLOKKOD.MDB holds the table under exactly that name.
    bool exist() const;
    // The table as statements on the connection name it.
    const QString& name() const { return name_; }

    void add(qint32 itemCode, const QString& lapBkKod, qint64 serial, bool withdrawn);
    // Each change the item's live rows; false when it has none.
    bool setSerial(qint64 itemCode, qint64 serial);
    bool setSerialAndWithdrawn(qint64 itemCode, qint64 serial, bool withdrawn);
    bool markDeleted(qint64 itemCode);
    // Marks every row of the item deleted, live or not; none is no failure.
    void markAllDeleted(qint64 itemCode);

  private:
    bool updateLive(const QString& assignments, QVariantList values, qint64 itemCode);

    Database& files_;
    QString table_;
    QString name_;
};
