#pragma once

#include <QString>

// Makes an empty register in an empty database on a server, as the delivered
// LAPOK.MDB and BLOKKOD.MDB are for a folder, and from those very files: the
// schema "jet" with what the program's statements expect (ServerFunctions),
// and the schemas "lapok" and "blokkod" with the tables, indexes and rows
// (the key rows, the register's settings) of the two delivered files, in one
// transaction: all of it or nothing.
namespace ServerRegister {

enum class Result { Created, NotEmpty };

// lapokFile and blokkodFile are the delivered source copies of the program
// folder, opened with the data-file password. A database that already holds
// a schema or a table of its own is left as it is (NotEmpty). Failures throw
// DbError.
Result Create(const QString& url, const QString& lapokFile, const QString& blokkodFile,
              const QString& password);

}  // namespace ServerRegister
