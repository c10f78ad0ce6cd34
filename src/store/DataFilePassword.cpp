/*
 * Turns a password into a nonzero 32-bit digest and stores it in the file header's application id.
 * It later compares that stored id with the digest of a given password. An id of 0 means no
 * password, and then any password passes.
 */
#include "store/DataFilePassword.h"

#include "store/DbError.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <QCryptographicHash>
#include <QtEndian>

namespace {

int digestOf(const QString& password) {
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayLiteral("Örvényes adatfájl\n") + password.toUtf8(), QCryptographicHash::Sha256);
    // The first four bytes of the SHA-256 hash, read big-endian as a signed 32-bit number.
    const auto digest = qFromBigEndian<qint32>(hash.constData());
    // 0 is reserved for "no password", so a password whose digest comes out as 0 is stored as 1.
    return digest == 0 ? 1 : digest;
}

}  // namespace

namespace DataFilePassword {

void protect(SQLite::Database& db, const QString& password) {
    db.exec("PRAGMA application_id = " + std::to_string(digestOf(password)));
}

namespace {

int storedDigest(SQLite::Database& db, const QString& schema = QString()) {
    const QString pragma = schema.isEmpty()
                               ? QStringLiteral("PRAGMA application_id")
                               : QStringLiteral("PRAGMA %1.application_id").arg(schema);
    SQLite::Statement read(db, pragma.toStdString());
    return read.executeStep() ? read.getColumn(0).getInt() : 0;
}

}  // namespace

void verify(SQLite::Database& db, const QString& password, const QString& schema) {
    const int stored = storedDigest(db, schema);
    if (stored != 0 && stored != digestOf(password))
        throw DbError(QStringLiteral("Érvénytelen adatbázis-jelszó."));
}

bool isProtected(SQLite::Database& db) {
    return storedDigest(db) != 0;
}

}  // namespace DataFilePassword
