/*
 * Buffers the rows of one query in memory and lets callers move through them, read fields by name
 * or index, and write rows back. A write takes a fixed order of calls: addNew or edit fills
 * pending_ and clears changed_, setField marks single fields, and update sends only the marked
 * fields. When db_->server() is non-null the write goes to the database server and rows are keyed
 * by their ctid. Otherwise it goes to the SQLite engine and rows are keyed by _rowid_. After a
 * successful write, reread refreshes the cached row and lastModified_ records its key. update
 * always ends with cancelUpdate, whether the write succeeds or throws.
 */
#include "store/Recordset.h"

#include "store/Database.h"
#include "store/ServerConnection.h"
#include "store/SqlBinding.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

// Square brackets let names with spaces or reserved words through; on the server path this
// bracketed text is passed through translate.
QString quoted(const QString& name) {
    return u'[' + name + u']';
}

// The statement that adds a row with the columns given, their values bound.
QString insertSql(const QString& table, const QStringList& columns) {
    // Reached when update follows addNew with no setField: the new row takes every column's
    // default.
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table));
    QStringList marks;
    // One placeholder per column, bound in column order: for columns [A],[B] the text is "VALUES
    // (?,?)".
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(table), columns.join(u','), marks.join(u','));
}

}  // namespace

void Recordset::moveFirst() {
    current_ = 0;
}

void Recordset::moveLast() {
    // On an empty recordset this gives 0, which equals recordCount, so eof() holds; with 3 rows it
    // gives 2.
    current_ = rows_.empty() ? 0 : recordCount() - 1;
}

void Recordset::moveNext() {
    // Stops one past the last row, where eof() holds; further calls change nothing.
    if (current_ < recordCount()) ++current_;
}

void Recordset::movePrevious() {
    // Stops at -1, where bof() holds; from row 0 a call moves to -1.
    if (current_ >= 0) --current_;
}

double Recordset::percentPosition() const {
    if (rows_.empty() || eof() || current_ < 0) return 0.0;
    // Counts the current row as done: index 1 of 4 rows gives 100 * 2 / 4 = 50.
    return 100.0 * (current_ + 1) / recordCount();
}

int Recordset::indexOf(const QString& name) const {
    // Linear search; when two fields differ only in case, the first one wins.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const Recordset::Row& Recordset::currentRow() const {
    // Throws before the first row, past the last, and after deleting row 0, which leaves current_
    // at -1.
    if (eof() || current_ < 0) throw DbError(QStringLiteral("Nincs aktuális rekord."));
    return rows_.at(current_);
}

std::optional<QVariant> Recordset::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(index));
    const QVariant& value = currentRow().values.at(index);
    // Null becomes nullopt, so callers can tell Null apart from a stored empty text or 0.
    if (value.isNull()) return std::nullopt;
    return value;
}

std::optional<QVariant> Recordset::field(const QString& name) const {
    const int index = indexOf(name);
    if (index < 0) throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(name));
    return field(index);
}

QString Recordset::text(const QString& name) const {
    const auto value = field(name);
    return value ? value->toString() : QString();
}

qint64 Recordset::number(const QString& name) const {
    const auto value = field(name);
    return value ? value->toLongLong() : 0;
}

bool Recordset::flag(const QString& name) const {
    const auto value = field(name);
    if (!value) return false;
    // Text counts as true when it is "true" in any case or an integer other than 0: "-1" gives
    // true; "abc" and "0.5" give false, because toLongLong fails and returns 0.
    if (value->typeId() == QMetaType::QString) {
        const QString t = value->toString().trimmed();
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (t.toLongLong() != 0);
    }
    // Any other type counts as true when its number is not 0, so the yes/no value -1 reads true.
    return value->toDouble() != 0.0;
}

void Recordset::requireUpdatable() const {
    if (!updatable()) throw DbError(QStringLiteral("A rekordhalmaz nem frissíthető."));
}

void Recordset::addNew() {
    requireUpdatable();
    mode_ = EditMode::AddNew;
    // Starts with one null value per field; fields never set stay out of the INSERT and take their
    // defaults.
    pending_ = QVariantList(fieldCount());
    changed_.assign(fieldCount(), false);
}

void Recordset::edit() {
    requireUpdatable();
    pending_ = currentRow().values;
    changed_.assign(fieldCount(), false);
    // mode_ is set only after currentRow succeeded, so edit with no current row throws and leaves
    // the earlier mode as it was.
    mode_ = EditMode::Edit;
}

void Recordset::setField(const QString& name, const QVariant& value) {
    if (mode_ == EditMode::None)
        throw DbError(QStringLiteral("Frissítés Edit vagy AddNew nélkül."));
    const int index = indexOf(name);
    if (index < 0) throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(name));
    pending_[index] = value;
    changed_[index] = true;
}

void Recordset::cancelUpdate() {
    mode_ = EditMode::None;
    pending_.clear();
    changed_.clear();
}

// Reads the row again with the same select list, so the values line up with fields_; when no row
// matches the key, values stays empty.
Recordset::Row Recordset::reread(qint64 rowid) const {
    if (ServerConnection* server = db_->server()) {
        const auto rows = server->run(QStringLiteral("SELECT %1 FROM %2 WHERE ctid = $1::tid")
                                          .arg(selectList_, server->translate(quoted(table_))),
                                      {ServerConnection::RowKeyText(rowid)});
        Row row;
        row.rowid = rowid;
        if (rows->rowCount() == 1)
            for (int c = 0; c < rows->columnCount(); ++c) row.values << rows->value(0, c);
        return row;
    }
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?").arg(selectList_, quoted(table_));
    SQLite::Statement statement(db_->engine(), sql.toStdString());
    statement.bind(1, static_cast<int64_t>(rowid));
    Row row;
    row.rowid = rowid;
    if (statement.executeStep())
        for (int c = 0; c < statement.getColumnCount(); ++c)
            row.values << SqlBinding::valueOf(statement.getColumn(c));
    return row;
}

void Recordset::update() {
    if (mode_ == EditMode::None)
        throw DbError(QStringLiteral("Frissítés Edit vagy AddNew nélkül."));
    QStringList columns;
    QVariantList values;
    // Keeps only the marked fields, in field order: with fields A, B, C and only C and A set, the
    // columns are [A],[C].
    for (int i = 0; i < fieldCount(); ++i) {
        if (!changed_[i]) continue;
        columns << quoted(fields_.at(i));
        values << pending_.at(i);
    }
    // The server write clears the edit state on both success and DbError, just as the engine
    // branch below does.
    if (ServerConnection* server = db_->server()) {
        try {
            updateOnServer(*server, columns, values);
        } catch (const DbError&) {
            cancelUpdate();
            throw;
        }
        cancelUpdate();
        return;
    }
    try {
        if (mode_ == EditMode::AddNew) {
            const QString sql = insertSql(table_, columns);
            SQLite::Statement statement(db_->engine(), sql.toStdString());
            SqlBinding::bindAll(statement, values);
            statement.exec();
            // The new row is appended to the end of rows_ and current_ does not move;
            // moveToLastModified reaches the new row.
            lastModified_ = db_->engine().getLastInsertRowid();
            rows_.push_back(reread(lastModified_));
        } else {
            // Edit mode writes the row that is current when update runs, not the row current at
            // edit.
            Row& row = rows_.at(current_);
            // With no marked field nothing is written, yet lastModified_ still names this row.
            if (!columns.isEmpty()) {
                QStringList assignments;
                for (const QString& c : columns) assignments << c + QStringLiteral(" = ?");
                const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                                        .arg(quoted(table_), assignments.join(u','));
                SQLite::Statement statement(db_->engine(), sql.toStdString());
                SqlBinding::bindAll(statement, values);
                // The key is bound after the values: with 2 values it goes to parameter 3.
                statement.bind(static_cast<int>(values.size()) + 1,
                               static_cast<int64_t>(row.rowid));
                statement.exec();
                // The cached row is replaced with what the table now holds.
                row = reread(row.rowid);
            }
            lastModified_ = row.rowid;
        }
    } catch (const DbError&) {
        cancelUpdate();
        throw;
    } catch (const std::exception& e) {
        cancelUpdate();
        throw DbError(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), db_->shownPath()));
    }
    cancelUpdate();
}

void Recordset::updateOnServer(ServerConnection& server, const QStringList& columns,
                               const QVariantList& values) {
    // A row's place changes with every write; the server tells the new one.
    if (mode_ == EditMode::AddNew) {
        const QString sql = insertSql(table_, columns);
        // RETURNING ctid gives the new row's position, and RowKey packs it into the qint64 key.
        const auto added =
            server.run(server.translate(sql) + QStringLiteral(" RETURNING ctid"), values);
        lastModified_ = ServerConnection::RowKey(added->utf8(0, 0));
        rows_.push_back(reread(lastModified_));
        return;
    }
    Row& row = rows_.at(current_);
    if (!columns.isEmpty()) {
        QStringList assignments;
        for (const QString& c : columns) assignments << c + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ctid = ?::tid")
                                .arg(quoted(table_), assignments.join(u','));
        // The row's key is appended last to match the trailing ?::tid.
        QVariantList bound = values;
        bound << ServerConnection::RowKeyText(row.rowid);
        const auto changed =
            server.run(server.translate(sql) + QStringLiteral(" RETURNING ctid"), bound);
        // Another copy changed or deleted the row since it was read: its
        // write is not overwritten unseen.
        if (changed->rowCount() != 1)
            throw DbError(QStringLiteral("A rekordot közben egy másik munkaállomás módosította "
                                         "vagy törölte. (%1)")
                              .arg(db_->shownPath()));
        // An update gives the row a new ctid, so the cached row is read back under that key.
        row = reread(ServerConnection::RowKey(changed->utf8(0, 0)));
    }
    lastModified_ = row.rowid;
}

void Recordset::deleteCurrent() {
    requireUpdatable();
    const Row& row = currentRow();
    if (ServerConnection* server = db_->server()) {
        server->run(server->translate(
                        QStringLiteral("DELETE FROM %1 WHERE ctid = ?::tid").arg(quoted(table_))),
                    {ServerConnection::RowKeyText(row.rowid)});
        // current_ steps back so that moveNext lands on the row after the deleted one: deleting
        // index 2 of 5 leaves current_ at 1, and moveNext reaches the row that was at index 3.
        rows_.erase(rows_.begin() + current_);
        --current_;
        return;
    }
    try {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(quoted(table_));
        SQLite::Statement statement(db_->engine(), sql.toStdString());
        statement.bind(1, static_cast<int64_t>(row.rowid));
        statement.exec();
    } catch (const std::exception& e) {
        throw DbError(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), db_->shownPath()));
    }
    // As in DAO the deleted row stays current but can no longer be read; moving on skips it.
    rows_.erase(rows_.begin() + current_);
    --current_;
}

void Recordset::moveToLastModified() {
    // Linear search by key; it throws when no cached row has that key, for example when nothing
    // has been written yet or that row has been deleted.
    for (int i = 0; i < recordCount(); ++i) {
        if (rows_[i].rowid == lastModified_) {
            current_ = i;
            return;
        }
    }
    throw DbError(QStringLiteral("Nincs utoljára módosított rekord."));
}
