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
    const auto digest = qFromBigEndian<qint32>(hash.constData());
    return digest == 0 ? 1 : digest;
}

}  // namespace

namespace DataFilePassword {

void protect(SQLite::Database& db, const QString& password) {
    db.exec("PRAGMA application_id = " + std::to_string(digestOf(password)));
}

void verify(SQLite::Database& db, const QString& password, const QString& schema) {
    const QString pragma = schema.isEmpty()
                               ? QStringLiteral("PRAGMA application_id")
                               : QStringLiteral("PRAGMA %1.application_id").arg(schema);
    SQLite::Statement read(db, pragma.toStdString());
    if (!read.executeStep()) return;
    const int stored = read.getColumn(0).getInt();
    if (stored != 0 && stored != digestOf(password))
        throw DbError(QStringLiteral("Érvénytelen adatbázis-jelszó."));
}

}  // namespace DataFilePassword
