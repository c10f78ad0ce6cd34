#pragma once

#include <QString>

namespace SQLite {
class Database;
}

// The data-file password. A file keeps a salted digest of it in its system
// table MSysAccess, never the password itself; a file without that table (one
// made by hand with the sqlite3 shell) has no password.
namespace DataFilePassword {
void protect(SQLite::Database& db, const QString& password);
// Throws DbError when the file has a password and this is not it.
void verify(SQLite::Database& db, const QString& password);
}  // namespace DataFilePassword
