#pragma once

#include "store/DbError.h"
#include "store/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace SQLite {
class Database;
}
struct sqlite3;
class BusyIndicator;
class DataFileLock;
class ServerConnection;

// One open data file, for the duration of one operation. Opening checks the
// data-file password and takes the lock file; the destructor rolls back an
// unfinished transaction, closes the file and lets the lock file go.
// Every failure throws DbError.
//
// A data file may also be a part of a register on a database server: its path
// is then the register's URL with the part's file name after it
// ("postgresql://host:5432/db?sslmode=verify-full/LAPOK.MDB", see
// ServerDataSet.h). The same statements run there; the role's password comes
// from libpq's password or service file, or from serverPassword when one was
// typed at login; the data-file password is not used.
class Database {
  public:
    enum class OpenMode { Shared, Exclusive };

    Database(const QString& path, const QString& password, OpenMode mode = OpenMode::Shared,
             const QString& serverPassword = QString());
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) = delete;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Makes a new, empty data file protected by the password. Fails when the file exists.
    static void create(const QString& path, const QString& password);

    // Runs a statement without result. Values from outside input go in params,
    // bound to the statement's "?" placeholders in order.
    void execute(const QString& jetSql, const QVariantList& params = {});
    // Rows changed by the last execute.
    int changes() const;

    // A recordset from a SELECT text or from a bare table name.
    Recordset openRecordset(const QString& tableOrSelect, const QVariantList& params = {});

    // Opens a second data file on this connection under a schema name, held as
    // mode asks until this Database closes. One transaction then covers both
    // files: the engine commits them together or neither. Tables of the second
    // file are written with the schema name ("BLOK.KMT_0001"). Not inside a
    // transaction.
    void attach(const QString& path, const QString& password, const QString& schema,
                OpenMode mode = OpenMode::Shared);

    // The tables of the file, without system tables ("MSys…" and the engine's own);
    // with a schema name, those of the file attached under it.
    QStringList tableNames(const QString& schema = QString()) const;
    bool hasTable(const QString& name) const;

    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    // Checks the file's structure; returns the engine's findings, empty when sound.
    QString integrityProblems();
    // Rebuilds the indexes with the program's own text comparison.
    void reindex();
    // Writes a compacted copy with the same password to a file that must not exist yet.
    void compactInto(const QString& targetPath);

    // Protects the file with another data-file password.
    void changePassword(const QString& newPassword);
    // False for a file without any password, such as one made by hand with the
    // engine's own shell, or an empty file the engine takes for a new one.
    bool hasPassword();

    const QString& path() const { return path_; }
    // The file as messages name it: in the system's spelling (backslashes on
    // Windows); a server's address as it is.
    QString shownPath() const { return ShownPath(path_); }
    static QString ShownPath(const QString& path);

    // Told while a statement waits for a file another copy is busy with, so
    // that the user sees the wait and may give it up.
    void setBusyIndicator(BusyIndicator& indicator);

  private:
    struct BusyWait;
    // A connection kept open between reads (KeptDataFiles) lets its lock file
    // go while idle and takes it again, shared, for each read.
    friend class KeptDataFiles;
    void letLockGo();
    void takeLockAgain();

    // The engine's own connection, for the store's statement classes only.
    friend class Query;
    friend class Recordset;
    friend class RowInserter;
    sqlite3* handle() const;
    SQLite::Database& engine() { return *db_; }
    // The server's connection when the data file lies on a database server,
    // null for a file of the embedded engine.
    ServerConnection* server() const { return server_.get(); }
    void openOnServer(const QString& path, OpenMode mode, const QString& serverPassword);

    QString path_;
    std::unique_ptr<DataFileLock> lock_;
    std::unique_ptr<SQLite::Database> db_;
    // Where the engine's busy handler keeps its count; on the heap so that it
    // stays put when the Database moves.
    std::unique_ptr<BusyWait> busyWait_;
    // Released after the connection has closed, as the own file's lock is.
    std::vector<std::unique_ptr<DataFileLock>> attachedLocks_;
    std::unique_ptr<ServerConnection> server_;
    bool inTransaction_ = false;
};

// Begins a transaction and rolls it back when it goes out of scope uncommitted.
class Transaction {
  public:
    explicit Transaction(Database& db) : db_(db) { db_.beginTrans(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

  private:
    Database& db_;
    bool done_ = false;
};
