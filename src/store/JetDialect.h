#pragma once

#include <QString>

// The program's statements are written in the Jet dialect of its original data
// engine. These rewrites make SQLite understand them without changing what they
// mean; the functions and collations they rely on are registered per connection
// (SqlFunctions).
namespace JetDialect {

// TRUE/FALSE become -1/0, "&" joins texts, text column types in CREATE TABLE
// compare without regard to case, MEMO becomes TEXT. String literals and quoted
// names are left as they are.
QString toSqlite(const QString& jetSql);

// A bare table name opens the whole table, as a recordset does in Jet.
QString selectTextFor(const QString& tableOrSelect);

// The one table of a plain "SELECT … FROM table [WHERE …] [ORDER BY …]", or
// empty when the statement joins, groups or otherwise cannot be written back.
QString updatableTableOf(const QString& selectSql);

}  // namespace JetDialect
