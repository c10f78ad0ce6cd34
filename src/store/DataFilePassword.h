#pragma once

#include <QString>

namespace SQLite {
class Database;
}

// The data-file password. A file keeps a digest of it in the application id of
// its header, never the password itself: reading the header is cheap, and every
// operation opens its file anew. A file whose id is 0 (one made by hand with the
// sqlite3 shell) has no password.
namespace DataFilePassword {
void protect(SQLite::Database& db, const QString& password);
// Throws DbError when the file has a password and this is not it; with a
// schema name, checks the file attached under it.
void verify(SQLite::Database& db, const QString& password, const QString& schema = QString());
// Whether the file is protected by a password at all.
bool isProtected(SQLite::Database& db);
}  // namespace DataFilePassword
