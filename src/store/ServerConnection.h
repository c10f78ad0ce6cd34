#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct pg_conn;
struct pg_result;

// The rows of one statement on the database server, all of them at once.
// Values come as the embedded engine gives them: whole numbers as qlonglong,
// a yes/no (boolean) value as -1 or 0, Null as a null QVariant.
class ServerResult {
  public:
    explicit ServerResult(pg_result* result);
    ~ServerResult();
    ServerResult(const ServerResult&) = delete;
    ServerResult& operator=(const ServerResult&) = delete;

    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int row, int column) const;
    QByteArrayView utf8(int row, int column) const;
    QString text(int row, int column) const;
    QVariant value(int row, int column) const;
    // The kind of the column's values: 'i' whole number, 'r' real, 'n' numeric
    // (whole or not, by value), 'b' bytes, 'y' boolean, 't' text and the rest.
    char kind(int column) const;
    // The table a column was read from (its object id), 0 for an expression.
    unsigned table(int column) const;
    int tableColumn(int column) const;
    // Rows a write changed.
    int changes() const;
    // The server's word for what the statement did ("COMMIT", "ROLLBACK", …).
    QString commandTag() const;

  private:
    pg_result* result_;
};

// One connection to the database server for one Database: statements in the
// server's own words with $n parameters, every value bound, every failure a
// DbError with the server's words and its SQLSTATE.
class ServerConnection {
  public:
    // Connects to url; shownName names the connection in messages. password is
    // the role's password typed at login; empty lets libpq find it in its own
    // files. A statement waits for a row or lock another copy holds at most
    // LockWaitSeconds, then fails with 55P03.
    ServerConnection(const QString& url, const QString& shownName,
                     const QString& password = QString());
    static constexpr int LockWaitSeconds = 15;
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Runs one statement with its parameters bound; keeps the rows it changed.
    std::unique_ptr<ServerResult> run(const QString& sql, const QVariantList& params = {});
    // Runs statements without parameters, for the connection's own settings.
    void runPlain(const QString& sql);
    int changes() const { return changes_; }

    // The Jet statement in the server's words, with the attached schema names
    // mapped to the schemas of this database.
    QString translate(const QString& jetSql) const;
    void mapSchema(const QString& name, const QString& schema);
    QString schemaOf(const QString& name) const;

    // Whether a table column is declared as a yes/no column; asked of the
    // server once per column.
    bool isYesNo(unsigned table, int column);

    // A row's place in its table (its ctid, "(block,item)") as one number, and back.
    static qint64 RowKey(QByteArrayView ctid);
    static QString RowKeyText(qint64 key);

    const QString& url() const { return url_; }
    const QString& shownName() const { return shownName_; }
    const QString& schema() const { return schema_; }
    void setSchema(const QString& schema) { schema_ = schema; }

  private:
    [[noreturn]] void fail(pg_result* result) const;

    pg_conn* connection_ = nullptr;
    QString url_;
    QString shownName_;
    QString schema_;
    QHash<QString, QString> schemas_;
    QHash<quint64, bool> yesNo_;
    int changes_ = 0;
};
