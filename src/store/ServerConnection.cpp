#include "store/ServerConnection.h"

#include "store/DbError.h"
#include "store/ServerDialect.h"

#include <libpq-fe.h>
#include <QByteArray>
#include <vector>

namespace {

// Type ids of the server's built-in types (pg_type.dat), which never change.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;

// A whole number numeric reads as one; "12.50" and "1e3" do not.
bool isWhole(QByteArrayView text) {
    for (char c : text)
        if (c == '.' || c == 'e' || c == 'E' || c == 'N' || c == 'I') return false;
    return true;
}

}  // namespace

ServerResult::ServerResult(pg_result* result) : result_(result) {}

ServerResult::~ServerResult() {
    PQclear(result_);
}

int ServerResult::rowCount() const {
    return PQntuples(result_);
}

int ServerResult::columnCount() const {
    return PQnfields(result_);
}

QString ServerResult::columnName(int column) const {
    return QString::fromUtf8(PQfname(result_, column));
}

bool ServerResult::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

QByteArrayView ServerResult::utf8(int row, int column) const {
    if (isNull(row, column)) return {};
    return QByteArrayView(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

QString ServerResult::text(int row, int column) const {
    const QByteArrayView bytes = utf8(row, column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

char ServerResult::kind(int column) const {
    switch (PQftype(result_, column)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return 'i';
        case kFloat4:
        case kFloat8:
            return 'r';
        case kNumeric:
            return 'n';
        case kBytea:
            return 'b';
        case kBool:
            return 'y';
        default:
            return 't';
    }
}

QVariant ServerResult::value(int row, int column) const {
    if (isNull(row, column)) return QVariant();
    const QByteArrayView bytes = utf8(row, column);
    switch (kind(column)) {
        case 'i':
            return QVariant::fromValue<qlonglong>(bytes.toLongLong());
        case 'r':
            return bytes.toDouble();
        case 'n':
            if (isWhole(bytes)) return QVariant::fromValue<qlonglong>(bytes.toLongLong());
            return bytes.toDouble();
        case 'y':
            return QVariant::fromValue<qlonglong>(bytes == "t" ? -1 : 0);
        case 'b': {
            size_t length = 0;
            unsigned char* raw = PQunescapeBytea(
                reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column)), &length);
            const QByteArray blob(reinterpret_cast<const char*>(raw), qsizetype(length));
            PQfreemem(raw);
            return blob;
        }
        default:
            return QString::fromUtf8(bytes.data(), bytes.size());
    }
}

unsigned ServerResult::table(int column) const {
    return PQftable(result_, column);
}

int ServerResult::tableColumn(int column) const {
    return PQftablecol(result_, column);
}

int ServerResult::changes() const {
    return QByteArray(PQcmdTuples(result_)).toInt();
}

QString ServerResult::commandTag() const {
    return QString::fromLatin1(PQcmdStatus(result_));
}

qint64 ServerConnection::RowKey(QByteArrayView ctid) {
    // "(12,5)": the block and the item within it, at most 65535 items a block.
    const QByteArrayView inner = ctid.sliced(1, ctid.size() - 2);
    const qsizetype comma = inner.indexOf(',');
    return (inner.first(comma).toLongLong() << 16) | inner.sliced(comma + 1).toLongLong();
}

QString ServerConnection::RowKeyText(qint64 key) {
    return QStringLiteral("(%1,%2)").arg(key >> 16).arg(key & 0xFFFF);
}

namespace {

// The words of a failure with its SQLSTATE among them, where the message
// layer finds it for its advice, and the connection's name.
QString failureText(const QString& reason, const QString& sqlState, const QString& shownName) {
    if (sqlState.isEmpty()) return QStringLiteral("%1 (%2)").arg(reason, shownName);
    return QStringLiteral("%1 [SQLSTATE %2] (%3)").arg(reason, sqlState, shownName);
}

// libpq gives no SQLSTATE for a connection it could not make. A refused
// password is told apart, as the login asks for the password again then:
// libpq had none to offer, or the server said the one offered was wrong.
QString connectionFailureState(pg_conn* connection, const QString& reason) {
    if (PQconnectionNeedsPassword(connection)) return QStringLiteral("28P01");
    if (PQconnectionUsedPassword(connection) &&
        reason.contains(QLatin1String("password authentication failed")))
        return QStringLiteral("28P01");
    // 08001: the client could not make the connection.
    return QStringLiteral("08001");
}

}  // namespace

ServerConnection::ServerConnection(const QString& url, const QString& shownName,
                                   const QString& password)
    : url_(url), shownName_(shownName) {
    const QByteArray dbname = url.toUtf8();
    const QByteArray secret = password.toUtf8();
    // A statement that meets another copy's lock waits as long as a data file's
    // busy wait does, then fails with the server's reason, not forever.
    const QByteArray options =
        QByteArrayLiteral("-c lock_timeout=") + QByteArray::number(LockWaitSeconds * 1000);
    // The URL's own settings win over the program's defaults before it; the
    // texts travel as UTF-8 whatever the URL says; a typed password wins over
    // libpq's files, which offer it only when none is given.
    std::vector<const char*> keywords = {"application_name", "connect_timeout", "options", "dbname",
                                         "client_encoding"};
    std::vector<const char*> values = {"Orvenyes", "10", options.constData(), dbname.constData(),
                                       "UTF8"};
    if (!password.isEmpty()) {
        keywords.push_back("password");
        values.push_back(secret.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    connection_ = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (PQstatus(connection_) != CONNECTION_OK) {
        const QString reason = QString::fromUtf8(PQerrorMessage(connection_)).trimmed();
        const QString sqlState = connectionFailureState(connection_, reason);
        PQfinish(connection_);
        connection_ = nullptr;
        throw DbError(failureText(reason, sqlState, shownName_), sqlState);
    }
}

ServerConnection::~ServerConnection() {
    if (connection_) PQfinish(connection_);
}

void ServerConnection::fail(pg_result* result) const {
    QString reason = QString::fromUtf8(result ? PQresultErrorMessage(result) : "").trimmed();
    if (reason.isEmpty()) reason = QString::fromUtf8(PQerrorMessage(connection_)).trimmed();
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // A connection the server has lost has no state of its own to give.
    QString sqlState = QString::fromLatin1(state ? state : "");
    if (sqlState.isEmpty() && PQstatus(connection_) == CONNECTION_BAD)
        sqlState = QStringLiteral("08006");
    if (result) PQclear(result);
    throw DbError(failureText(reason, sqlState, shownName_), sqlState);
}

std::unique_ptr<ServerResult> ServerConnection::run(const QString& sql,
                                                    const QVariantList& params) {
    const QByteArray text = sql.toUtf8();
    // Every value goes as text of a type the server infers from its place, as
    // a literal would; bytes go as bytes.
    std::vector<QByteArray> held;
    held.reserve(params.size());
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<Oid> types;
    for (const QVariant& value : params) {
        if (value.isNull()) {
            values.push_back(nullptr);
            lengths.push_back(0);
            formats.push_back(0);
            types.push_back(0);
            continue;
        }
        const int type = value.typeId();
        if (type == QMetaType::Bool)
            held.push_back(value.toBool() ? QByteArrayLiteral("-1") : QByteArrayLiteral("0"));
        else if (type == QMetaType::QByteArray)
            held.push_back(value.toByteArray());
        else if (type == QMetaType::Double || type == QMetaType::Float)
            held.push_back(QByteArray::number(value.toDouble(), 'g', 17));
        else
            held.push_back(value.toString().toUtf8());
        values.push_back(held.back().constData());
        lengths.push_back(int(held.back().size()));
        formats.push_back(type == QMetaType::QByteArray ? 1 : 0);
        types.push_back(type == QMetaType::QByteArray ? kBytea : 0);
    }
    pg_result* result =
        PQexecParams(connection_, text.constData(), int(params.size()), types.data(), values.data(),
                     lengths.data(), formats.data(), 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(result);
    auto rows = std::make_unique<ServerResult>(result);
    if (status == PGRES_COMMAND_OK) changes_ = rows->changes();
    return rows;
}

void ServerConnection::runPlain(const QString& sql) {
    pg_result* result = PQexec(connection_, sql.toUtf8().constData());
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(result);
    PQclear(result);
}

QString ServerConnection::translate(const QString& jetSql) const {
    return ServerDialect::ToPostgres(jetSql, schemas_);
}

void ServerConnection::mapSchema(const QString& name, const QString& schema) {
    schemas_.insert(name.toUpper(), schema);
}

QString ServerConnection::schemaOf(const QString& name) const {
    return name.isEmpty() ? schema_ : schemas_.value(name.toUpper());
}

bool ServerConnection::isYesNo(unsigned table, int column) {
    if (table == 0 || column <= 0) return false;
    const quint64 key = (quint64(table) << 16) | quint64(column);
    const auto known = yesNo_.constFind(key);
    if (known != yesNo_.cend()) return *known;
    const auto rows =
        run(QStringLiteral("SELECT t.typname = 'yesno' FROM pg_attribute a JOIN pg_type "
                           "t ON t.oid = a.atttypid WHERE a.attrelid = $1 AND "
                           "a.attnum = $2"),
            {QVariant::fromValue<qlonglong>(table), column});
    const bool yesNo = rows->rowCount() == 1 && rows->text(0, 0) == QLatin1String("t");
    yesNo_.insert(key, yesNo);
    return yesNo;
}
