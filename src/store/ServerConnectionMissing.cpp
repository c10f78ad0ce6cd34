// A build without libpq (the Windows build has none yet): the register is kept
// in a data folder only, and a server's address is refused with a reason.
#include "store/DbError.h"
#include "store/ServerConnection.h"

ServerResult::ServerResult(pg_result* result) : result_(result) {}
ServerResult::~ServerResult() = default;
int ServerResult::rowCount() const {
    return 0;
}
int ServerResult::columnCount() const {
    return 0;
}
QString ServerResult::columnName(int) const {
    return {};
}
bool ServerResult::isNull(int, int) const {
    // Every cell reads as Null, matching the empty QVariant that value() gives.
    return true;
}
QByteArrayView ServerResult::utf8(int, int) const {
    return {};
}
QString ServerResult::text(int, int) const {
    return {};
}
QVariant ServerResult::value(int, int) const {
    return {};
}
char ServerResult::kind(int) const {
    // Every column reports the text kind 't'.
    return 't';
}
unsigned ServerResult::table(int) const {
    return 0;
}
int ServerResult::tableColumn(int) const {
    return 0;
}
int ServerResult::changes() const {
    return 0;
}
QString ServerResult::commandTag() const {
    return {};
}

// No ctid is decoded: every key is 0, and its text is empty.
qint64 ServerConnection::RowKey(QByteArrayView) {
    return 0;
}
QString ServerConnection::RowKeyText(qint64) {
    return {};
}

// The password is not used; construction always throws DbError naming the connection by shownName,
// so callers get the failure as soon as they connect.
ServerConnection::ServerConnection(const QString& url, const QString& shownName, const QString&)
    : url_(url), shownName_(shownName) {
    throw DbError(QStringLiteral("A programnak ez a változata nem tud adatbázis-kiszolgálóhoz "
                                 "kapcsolódni: %1")
                      .arg(shownName));
}
ServerConnection::~ServerConnection() = default;
// fail is [[noreturn]] and always throws, so no return statement follows it.
std::unique_ptr<ServerResult> ServerConnection::run(const QString&, const QVariantList&) {
    fail(nullptr);
}
void ServerConnection::runPlain(const QString&) {
    fail(nullptr);
}
QString ServerConnection::translate(const QString& jetSql) const {
    // Statements pass through unchanged; no schema mapping or dialect translation is applied.
    return jetSql;
}
void ServerConnection::mapSchema(const QString& name, const QString& schema) {
    // Names are keyed in upper case, so schemaOf finds "blok" and "BLOK" alike; an empty name in
    // schemaOf gives the connection's own schema instead.
    schemas_.insert(name.toUpper(), schema);
}
QString ServerConnection::schemaOf(const QString& name) const {
    return name.isEmpty() ? schema_ : schemas_.value(name.toUpper());
}
bool ServerConnection::isYesNo(unsigned, int) {
    return false;
}
// The result argument is not read; the message names the connection by shownName_.
void ServerConnection::fail(pg_result*) const {
    throw DbError(QStringLiteral("Nincs kiszolgálói kapcsolat. (%1)").arg(shownName_));
}
