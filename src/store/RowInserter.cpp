/*
 * Inserts many rows into one table using an INSERT built once from bracket-quoted names. On the
 * SQLite engine the statement is prepared once and reset and re-bound for each row. On a server
 * only the translated text is kept, and each insert sends it with its values.
 */
#include "store/RowInserter.h"

#include "store/Database.h"
#include "store/ServerConnection.h"
#include "store/SqlBinding.h"

#include <sqlite3.h>

namespace {

// A table of a file attached under a schema name comes as "BLOK.KMT_0001":
// schema and table are quoted each on its own.
QString quoted(const QString& name) {
    // "BLOK.KMT_0001" becomes "[BLOK].[KMT_0001]" and a name without a dot becomes "[X]"; column
    // names are quoted the same way.
    return u'[' + name.split(u'.').join(QStringLiteral("].[")) + u']';
}

}  // namespace

RowInserter::RowInserter(Database& db, const QString& table, const QStringList& columns)
    : db_(db),
      columnCount_(static_cast<int>(columns.size())),
      statement_(nullptr, sqlite3_finalize) {
    QStringList names;
    QStringList marks;
    for (const QString& column : columns) {
        names << quoted(column);
        marks << QStringLiteral("?");
    }
    const QString jetSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoted(table), names.join(u','), marks.join(u','));
    if (ServerConnection* server = db_.server()) {
        serverSql_ = server->translate(jetSql);
        return;
    }
    const QByteArray sql = jetSql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db_.handle(), sql.constData(), static_cast<int>(sql.size()), &prepared,
                           nullptr) != SQLITE_OK)
        fail();
    statement_.reset(prepared);
}

RowInserter::~RowInserter() = default;

void RowInserter::insert(const QVariantList& values) {
    if (values.size() != columnCount_)
        throw DbError(QStringLiteral("%1 mező helyett %2 érték (%3)")
                          .arg(columnCount_)
                          .arg(values.size())
                          .arg(db_.shownPath()));
    if (ServerConnection* server = db_.server()) {
        server->run(serverSql_, values);
        return;
    }
    sqlite3_stmt* statement = statement_.get();
    // Reset makes the statement runnable again after the previous row's step.
    sqlite3_reset(statement);
    if (SqlBinding::bindAll(statement, values) != SQLITE_OK) fail();
    // Only SQLITE_DONE counts as success; a row result or an error throws.
    if (sqlite3_step(statement) != SQLITE_DONE) fail();
}

void RowInserter::fail() const {
    // The reason is the engine's last message on this database handle, followed by the data file's
    // shown path.
    throw DbError(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db_.handle())),
                                                db_.shownPath()));
}
