#include "store/Database.h"

#include "core/BusyIndicator.h"
#include "store/DataFileLock.h"
#include "store/DataFilePassword.h"
#include "store/JetDialect.h"
#include "store/SqlBinding.h"
#include "store/SqlFunctions.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace {

// Other program copies may hold the file for a moment while they commit.
constexpr int kBusyTimeoutMs = 15000;

DbError engineError(const std::exception& e, const QString& path) {
    return DbError(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), path));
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
    if (!lock) throw DbError(QStringLiteral("%1 (%2)").arg(lockError, path));
    return lock;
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

Database::Database(const QString& path, const QString& password, OpenMode mode) : path_(path) {
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Az adatbázis nem található: %1").arg(path));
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

Database::Database(Database&& other) noexcept
    : path_(std::move(other.path_)),
      lock_(std::move(other.lock_)),
      db_(std::move(other.db_)),
      busyWait_(std::move(other.busyWait_)),
      attachedLocks_(std::move(other.attachedLocks_)),
      inTransaction_(other.inTransaction_) {
    other.inTransaction_ = false;
}

Database::~Database() {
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
    if (!lock_) lock_ = lockOrThrow(path_, OpenMode::Shared);
}

void Database::create(const QString& path, const QString& password) {
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("Az adatbázis már létezik: %1").arg(path));
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        DataFilePassword::protect(db, password);
    } catch (const std::exception& e) {
        throw engineError(e, path);
    }
}

void Database::changePassword(const QString& newPassword) {
    try {
        DataFilePassword::protect(*db_, newPassword);
    } catch (const DbError&) {
        throw;
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

bool Database::hasPassword() {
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
    try {
        SQLite::Statement statement(*db_, JetDialect::toSqlite(jetSql).toStdString());
        SqlBinding::bindAll(statement, params);
        statement.exec();
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

int Database::changes() const {
    return sqlite3_changes(db_->getHandle());
}

Recordset Database::openRecordset(const QString& tableOrSelect, const QVariantList& params) {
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
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(handle)), path_));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (SqlBinding::bindAll(raw, params) != SQLITE_OK)
        throw DbError(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(handle)), path_));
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
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(handle)), path_));
    return rs;
}

void Database::attach(const QString& path, const QString& password, const QString& schema,
                      OpenMode mode) {
    if (!isSchemaName(schema))
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: %1").arg(schema));
    if (inTransaction_)
        throw DbError(QStringLiteral("Tranzakció közben nem csatolható adatbázis: %1").arg(path));
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Az adatbázis nem található: %1").arg(path));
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
            throw DbError(QStringLiteral("%1 (%2)").arg(own->text(), path));
        throw engineError(e, path);
    }
    attachedLocks_.push_back(std::move(lock));
}

QStringList Database::tableNames(const QString& schema) const {
    if (!schema.isEmpty() && !isSchemaName(schema))
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: %1").arg(schema));
    QStringList names;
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
    try {
        db_->exec("REINDEX");
    } catch (const std::exception& e) {
        throw engineError(e, path_);
    }
}

void Database::compactInto(const QString& targetPath) {
    if (QFileInfo::exists(targetPath))
        throw DbError(QStringLiteral("A célfájl már létezik: %1").arg(targetPath));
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
