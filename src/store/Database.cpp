#include "store/Database.h"

#include "core/BusyIndicator.h"
#include "store/DataFileLock.h"
#include "store/DataFilePassword.h"
#include "store/JetDialect.h"
#include "store/ServerConnection.h"
#include "store/ServerDataSet.h"
#include "store/SqlBinding.h"
#include "store/SqlFunctions.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {

// Other program copies may hold the file for a moment while they commit.
constexpr int kBusyTimeoutMs = 15000;

DbError engineError(const std::exception& e, const QString& path) {
    return DbError(
        QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), Database::ShownPath(path)));
}

// A schema name goes into statement texts, so it must be a plain name, and not
// one of the engine's own.
bool isSchemaName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    return plain.match(name).hasMatch() &&
           name.compare(QLatin1String("main"), Qt::CaseInsensitive) != 0 &&
           name.compare(QLatin1String("temp"), Qt::CaseInsensitive) != 0;
}

std::unique_ptr<DataFileLock> lockOrThrow(const QString& path, Database::OpenMode mode) {
    QString lockError;
    auto lock =
        DataFileLock::acquire(path,
                              mode == Database::OpenMode::Exclusive ? DataFileLock::Mode::Exclusive
                                                                    : DataFileLock::Mode::Shared,
                              &lockError);
    if (!lock) throw DbError(QStringLiteral("%1 (%2)").arg(lockError, Database::ShownPath(path)));
    return lock;
}

// What the lock file is in a folder, a session-level advisory lock is on the
// server: shared while a copy has the part open, exclusive for the operations
// that must have it alone, and gone with the connection when a copy dies.
constexpr int kLockClass = 0x4F52;  // "OR"

void lockOnServer(ServerConnection& server, const QString& schema, Database::OpenMode mode) {
    const int part = schema == QLatin1String("blokkod") ? 2 : 1;
    const auto taken =
        server.run(mode == Database::OpenMode::Exclusive
                       ? QStringLiteral("SELECT pg_try_advisory_lock($1, $2)")
                       : QStringLiteral("SELECT pg_try_advisory_lock_shared($1, $2)"),
                   {kLockClass, part});
    if (taken->text(0, 0) != QLatin1String("t"))
        throw DbError(QStringLiteral("Az adatbázist egy másik felhasználó kizárólagosan használja. "
                                     "(%1)")
                          .arg(server.shownName()));
}

}  // namespace

struct Database::BusyWait {
    QString path;
    BusyIndicator* indicator = nullptr;
    QElapsedTimer waited;

    // The engine's busy handler: waits in short steps up to the timeout, and
    // lets the indicator show the wait and give it up.
    static int onBusy(void* self, int attempt) {
        auto* wait = static_cast<BusyWait*>(self);
        if (attempt == 0) wait->waited.start();
        const qint64 waitedMs = wait->waited.elapsed();
        if (waitedMs >= kBusyTimeoutMs) return 0;
        if (wait->indicator && !wait->indicator->waitingForFile(wait->path, int(waitedMs)))
            return 0;
        QThread::msleep(attempt < 10 ? 5 : 25);
        return 1;
    }
};

Database::Database(const QString& path, const QString& password, OpenMode mode,
                   const QString& serverPassword)
    : path_(path) {
    if (ServerDataSet::IsServerPath(path)) {
        openOnServer(path, mode, serverPassword);
        return;
    }
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Az adatbázis nem található: %1").arg(ShownPath(path)));
    lock_ = lockOrThrow(path, mode);
    try {
        // A connection is used by one thread only, so the engine need not lock
        // it on every call (reading a row's columns is a call each).
        db_ = std::make_unique<SQLite::Database>(path.toStdString(),
                                                 SQLite::OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        busyWait_ = std::make_unique<BusyWait>();
        busyWait_->path = path;
        sqlite3_busy_handler(db_->getHandle(), &BusyWait::onBusy, busyWait_.get());
        SqlFunctions::registerOn(db_->getHandle());
        DataFilePassword::verify(*db_, password);
    } catch (const DbError&) {
        db_.reset();
        lock_.reset();
        throw;
    } catch (const std::exception& e) {
        db_.reset();
        lock_.reset();
        throw engineError(e, path);
    }
}

void Database::openOnServer(const QString& path, OpenMode mode, const QString& serverPassword) {
    const ServerDataSet::Part part = ServerDataSet::PartOf(path);
    // The address is shown in messages and may be kept in settings: a password
    // in it would be kept in clear text.
    if (ServerDataSet::HasPassword(part.url))
        throw DbError(
            QStringLiteral("Az adatbázis-kiszolgáló címében nem lehet jelszó. A jelszót a libpq "
                           "jelszófájlja (.pgpass) vagy szolgáltatásfájlja adja."));
    if (part.schema.isEmpty())
        throw DbError(
            QStringLiteral("Ez az adatfájl nem lehet adatbázis-kiszolgálón: %1").arg(path));
    server_ = std::make_unique<ServerConnection>(part.url, part.url, serverPassword);
    server_->setSchema(part.schema);
    server_->runPlain(QStringLiteral("SET search_path TO %1, jet").arg(part.schema));
    lockOnServer(*server_, part.schema, mode);
}

Database::Database(Database&& other) noexcept
    : path_(std::move(other.path_)),
      lock_(std::move(other.lock_)),
      db_(std::move(other.db_)),
      busyWait_(std::move(other.busyWait_)),
      attachedLocks_(std::move(other.attachedLocks_)),
      server_(std::move(other.server_)),
      inTransaction_(other.inTransaction_) {
    other.inTransaction_ = false;
}

Database::~Database() {
    if (server_) {
        if (inTransaction_) {
            try {
                server_->runPlain(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
                // Closing the connection drops the transaction on the server.
            }
        }
        server_.reset();
        return;
    }
    if (!db_) return;
    if (inTransaction_) {
        try {
            db_->exec("ROLLBACK");
        } catch (const std::exception&) {
            // The connection is closed right after; the engine drops the transaction then.
        }
    }
    db_.reset();
    attachedLocks_.clear();
    lock_.reset();
}

void Database::setBusyIndicator(BusyIndicator& indicator) {
    if (busyWait_) busyWait_->indicator = &indicator;
}

void Database::letLockGo() {
    lock_.reset();
}

void Database::takeLockAgain() {
    if (server_) return;
    if (!lock_) lock_ = lockOrThrow(path_, OpenMode::Shared);
}

QString Database::ShownPath(const QString& path) {
    return ServerDataSet::IsServerPath(path) ? path : QDir::toNativeSeparators(path);
}

void Database::create(const QString& path, const QString& password) {
    if (ServerDataSet::IsServerPath(path))
        throw DbError(QStringLiteral("Adatbázis-kiszolgálón a nyilvántartást az orvenyes-cli "
                                     "init-server parancsa hozza létre: %1")
                          .arg(path));
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("Az adatbázis már létezik: %1").arg(ShownPath(path)));
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        DataFilePassword::protect(db, password);
    } catch (const std::exception& e) {
        throw engineError(e, path);
    }
}

void Database::changePassword(const QString& newPassword) {
    if (server_)
        throw DbError(
            QStringLiteral("Adatbázis-kiszolgálón nincs adatfájl-jelszó: a program "
                           "szerepkörének jelszavát a kiszolgáló rendszergazdája "
                           "változtatja meg."));
    try {
        DataFilePassword::protect(*db_, newPassword);
    } catch (const DbError&) {
        throw;
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

bool Database::hasPassword() {
    // On a server the role logs in with its own password.
    if (server_) return true;
    try {
        return DataFilePassword::isProtected(*db_);
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

sqlite3* Database::handle() const {
    return db_->getHandle();
}

void Database::execute(const QString& jetSql, const QVariantList& params) {
    if (server_) {
        server_->run(server_->translate(jetSql), params);
        return;
    }
    try {
        SQLite::Statement statement(*db_, JetDialect::toSqlite(jetSql).toStdString());
        SqlBinding::bindAll(statement, params);
        statement.exec();
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

int Database::changes() const {
    if (server_) return server_->changes();
    return sqlite3_changes(db_->getHandle());
}

Recordset Database::openRecordset(const QString& tableOrSelect, const QVariantList& params) {
    if (server_) {
        const QString jetSelect = JetDialect::selectTextFor(tableOrSelect);
        Recordset rs;
        rs.db_ = this;
        rs.table_ = JetDialect::updatableTableOf(jetSelect);
        QString sql = server_->translate(jetSelect);
        if (!rs.table_.isEmpty()) {
            // The row's place rides along unseen so that rows can be written back.
            const qsizetype afterSelect =
                sql.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive) + 6;
            const qsizetype from =
                sql.indexOf(QLatin1String(" FROM "), afterSelect, Qt::CaseInsensitive);
            rs.selectList_ = sql.mid(afterSelect, from - afterSelect).trimmed();
            sql = QStringLiteral("SELECT ctid AS __rowid__, ") + sql.mid(afterSelect).trimmed();
        }
        const auto rows = server_->run(sql, params);
        const int first = rs.table_.isEmpty() ? 0 : 1;
        const int columns = rows->columnCount();
        for (int c = first; c < columns; ++c) rs.fields_ << rows->columnName(c);
        rs.rows_.reserve(rows->rowCount());
        for (int r = 0; r < rows->rowCount(); ++r) {
            Recordset::Row row;
            if (first) row.rowid = ServerConnection::RowKey(rows->utf8(r, 0));
            row.values.reserve(columns - first);
            for (int c = first; c < columns; ++c) row.values << rows->value(r, c);
            rs.rows_.push_back(std::move(row));
        }
        return rs;
    }
    const QString select = JetDialect::toSqlite(JetDialect::selectTextFor(tableOrSelect));
    Recordset rs;
    rs.db_ = this;
    rs.table_ = JetDialect::updatableTableOf(select);
    QString sql = select;
    if (!rs.table_.isEmpty()) {
        // The row id rides along unseen so that rows can be written back.
        const qsizetype afterSelect =
            select.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive) + 6;
        const qsizetype from =
            select.indexOf(QLatin1String(" FROM "), afterSelect, Qt::CaseInsensitive);
        rs.selectList_ = select.mid(afterSelect, from - afterSelect).trimmed();
        sql = QStringLiteral("SELECT _rowid_ AS __rowid__, ") + select.mid(afterSelect).trimmed();
    }
    // Read through the engine's own interface: recordsets carry most of the rows the
    // program reads, and this is the path that decides how fast lists fill.
    sqlite3* handle = db_->getHandle();
    sqlite3_stmt* raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &raw,
                           nullptr) != SQLITE_OK)
        throw DbError(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(handle)), shownPath()));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (SqlBinding::bindAll(raw, params) != SQLITE_OK)
        throw DbError(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(handle)), shownPath()));
    const int first = rs.table_.isEmpty() ? 0 : 1;
    const int columns = sqlite3_column_count(raw);
    for (int c = first; c < columns; ++c)
        rs.fields_ << QString::fromUtf8(sqlite3_column_name(raw, c));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        Recordset::Row row;
        if (first) row.rowid = sqlite3_column_int64(raw, 0);
        row.values.reserve(columns - first);
        for (int c = first; c < columns; ++c) row.values << SqlBinding::valueOf(raw, c);
        rs.rows_.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw DbError(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(handle)), shownPath()));
    return rs;
}

void Database::attach(const QString& path, const QString& password, const QString& schema,
                      OpenMode mode) {
    if (!isSchemaName(schema))
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: %1").arg(schema));
    if (inTransaction_)
        throw DbError(
            QStringLiteral("Tranzakció közben nem csatolható adatbázis: %1").arg(ShownPath(path)));
    if (server_) {
        // On a server the parts are schemas of one database on this connection.
        const ServerDataSet::Part part = ServerDataSet::PartOf(path);
        if (!ServerDataSet::IsServerPath(path) || part.url != server_->url() ||
            part.schema.isEmpty())
            throw DbError(
                QStringLiteral(
                    "Csak ugyanannak a kiszolgálói nyilvántartásnak a része csatolható: %1")
                    .arg(path));
        lockOnServer(*server_, part.schema, mode);
        server_->mapSchema(schema, part.schema);
        return;
    }
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Az adatbázis nem található: %1").arg(ShownPath(path)));
    auto lock = lockOrThrow(path, mode);
    bool attached = false;
    try {
        SQLite::Statement statement(*db_, "ATTACH DATABASE ? AS " + schema.toStdString());
        statement.bind(1, path.toStdString());
        statement.exec();
        attached = true;
        DataFilePassword::verify(*db_, password, schema);
    } catch (const std::exception& e) {
        if (attached) {
            try {
                db_->exec("DETACH DATABASE " + schema.toStdString());
            } catch (const std::exception&) {
                // The connection closes with this Database; the file goes with it.
            }
        }
        if (const auto* own = dynamic_cast<const DbError*>(&e))
            throw DbError(QStringLiteral("%1 (%2)").arg(own->text(), ShownPath(path)));
        throw engineError(e, path);
    }
    attachedLocks_.push_back(std::move(lock));
}

QStringList Database::tableNames(const QString& schema) const {
    if (!schema.isEmpty() && !isSchemaName(schema))
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: %1").arg(schema));
    QStringList names;
    if (server_) {
        const QString onServer = server_->schemaOf(schema);
        if (onServer.isEmpty())
            throw DbError(QStringLiteral("Nincs ilyen csatolt adatbázis: %1").arg(schema));
        const auto rows = server_->run(
            QStringLiteral("SELECT upper(c.relname) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                           "c.relnamespace WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') "
                           "ORDER BY 1"),
            {onServer});
        for (int r = 0; r < rows->rowCount(); ++r) names << rows->text(r, 0);
        return names;
    }
    try {
        // The engine lists a full-text index's own storage tables as "shadow";
        // they are part of the index, not tables of the file.
        SQLite::Statement statement(
            *db_, QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = '%1' AND "
                                 "type IN ('table', 'virtual') ORDER BY name")
                      .arg(schema.isEmpty() ? QStringLiteral("main") : schema)
                      .toStdString());
        while (statement.executeStep()) {
            const QString name = QString::fromUtf8(statement.getColumn(0).getText());
            if (name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) ||
                name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                continue;
            names << name;
        }
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
    return names;
}

bool Database::hasTable(const QString& name) const {
    const QStringList names = tableNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
}

void Database::beginTrans() {
    if (server_) {
        // Read committed, with explicit row locks where the program needs them.
        server_->runPlain(QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"));
        inTransaction_ = true;
        return;
    }
    try {
        // Taking the write lock at once keeps two copies from deadlocking on the
        // upgrade from reading to writing.
        db_->exec("BEGIN IMMEDIATE");
        inTransaction_ = true;
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

void Database::commitTrans() {
    if (server_) {
        // The server ends a transaction that a failed statement spoiled with a
        // rollback, and says so only in its answer.
        const auto done = server_->run(QStringLiteral("COMMIT"));
        inTransaction_ = false;
        if (done->commandTag() != QLatin1String("COMMIT"))
            throw DbError(QStringLiteral("A tranzakció nem tárolódott: egy utasítása hibával "
                                         "végződött, ezért a kiszolgáló visszavonta. (%1)")
                              .arg(server_->shownName()));
        return;
    }
    try {
        db_->exec("COMMIT");
        inTransaction_ = false;
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

void Database::rollback() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    if (server_) {
        server_->runPlain(QStringLiteral("ROLLBACK"));
        return;
    }
    try {
        db_->exec("ROLLBACK");
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

bool Database::inTransaction() const {
    return inTransaction_;
}

QString Database::integrityProblems() {
    QStringList findings;
    if (server_) {
        // The server keeps its own files sound; what can still fail is reading
        // a table whose pages were damaged on disk.
        for (const QString& table : tableNames()) {
            try {
                server_->run(QStringLiteral("SELECT count(*) FROM %1")
                                 .arg(server_->translate(u'[' + table + u']')));
            } catch (const DbError& error) {
                findings << error.text();
            }
        }
        return findings.join(u'\n');
    }
    try {
        SQLite::Statement statement(*db_, "PRAGMA integrity_check");
        while (statement.executeStep()) {
            const QString line = QString::fromUtf8(statement.getColumn(0).getText());
            if (line != QLatin1String("ok")) findings << line;
        }
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
    return findings.join(u'\n');
}

void Database::reindex() {
    if (server_) {
        server_->runPlain(QStringLiteral("REINDEX SCHEMA %1").arg(server_->schema()));
        return;
    }
    try {
        db_->exec("REINDEX");
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

void Database::compactInto(const QString& targetPath) {
    if (server_)
        throw DbError(
            QStringLiteral("Adatbázis-kiszolgálón nincs tömörített másolat: a helyet "
                           "a kiszolgáló maga szabadítja fel (VACUUM)."));
    if (QFileInfo::exists(targetPath))
        throw DbError(QStringLiteral("A célfájl már létezik: %1").arg(ShownPath(targetPath)));
    try {
        SQLite::Statement statement(*db_, "VACUUM INTO ?");
        statement.bind(1, targetPath.toStdString());
        statement.exec();
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
    // The new file is made with this process's default permissions; on a folder
    // shared by a group the colleagues must keep the access they had.
    QFile::setPermissions(targetPath, QFile::permissions(path_));
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.rollback();
    } catch (const DbError&) {
        // Nothing more can be done from a destructor; the engine drops the
        // transaction when the connection closes.
    }
}

void Transaction::commit() {
    db_.commitTrans();
    done_ = true;
}
