#pragma once

#include <QString>

// A register on a database server instead of a data folder: the data set is
// named by a PostgreSQL URL ("postgresql://host:5432/db?sslmode=verify-full"),
// and each shared data file is a schema of that one database, so that one
// transaction covers both. A data file's path on the server is the URL with the
// file's name after it, as a path in a folder is; the name picks the schema.
// The URL never carries the password: libpq's password file (~/.pgpass or
// PGPASSFILE) or service file gives it.
namespace ServerDataSet {

// Whether a data set or data file path names a database server.
bool IsServerPath(const QString& path);

struct Part {
    QString url;     // the data set's URL, as libpq takes it
    QString schema;  // "lapok" or "blokkod"
};

// The URL and the schema of a data file path on a server; a bare URL means the
// register itself (LAPOK.MDB). An empty schema for a file name that has no
// schema on a server.
Part PartOf(const QString& path);

// The schema of a shared data file by its file name ("LAPOK.MDB" is "lapok"),
// empty for any other file.
QString SchemaOfFile(const QString& fileName);

// Whether the URL carries a password, which the program refuses to keep.
bool HasPassword(const QString& url);

}  // namespace ServerDataSet
