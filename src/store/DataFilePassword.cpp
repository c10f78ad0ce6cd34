#include "store/DataFilePassword.h"

#include "store/DbError.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

QByteArray digestOf(const QByteArray& salt, const QString& password) {
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256).toHex();
}

}  // namespace

namespace DataFilePassword {

void protect(SQLite::Database& db, const QString& password) {
    QByteArray salt(16, Qt::Uninitialized);
    for (auto& byte : salt) byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    salt = salt.toHex();
    db.exec("CREATE TABLE IF NOT EXISTS MSysAccess (SALT TEXT NOT NULL, DIGEST TEXT NOT NULL)");
    db.exec("DELETE FROM MSysAccess");
    SQLite::Statement insert(db, "INSERT INTO MSysAccess (SALT, DIGEST) VALUES (?, ?)");
    insert.bind(1, salt.toStdString());
    insert.bind(2, digestOf(salt, password).toStdString());
    insert.exec();
}

void verify(SQLite::Database& db, const QString& password) {
    SQLite::Statement probe(db,
                            "SELECT 1 FROM sqlite_master WHERE type='table' AND name='MSysAccess'");
    if (!probe.executeStep()) return;
    SQLite::Statement read(db, "SELECT SALT, DIGEST FROM MSysAccess");
    if (!read.executeStep()) return;
    const QByteArray salt = QByteArray::fromStdString(read.getColumn(0).getString());
    const QByteArray stored = QByteArray::fromStdString(read.getColumn(1).getString());
    if (digestOf(salt, password) != stored)
        throw DbError(QStringLiteral("Érvénytelen adatbázis-jelszó."));
}

}  // namespace DataFilePassword
