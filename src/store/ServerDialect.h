#pragma once

#include <QHash>
#include <QString>

// The program's Jet statements in PostgreSQL's words, meaning what they mean on
// the embedded engine: TRUE/FALSE become -1/0, "&" joins texts, LIKE and NOT
// LIKE become the operators ~~~ and !~~~ of the register's schema "jet" (the
// wildcards * ? # [..], letter case ignored, Hungarian letters too), "?"
// placeholders become $1, $2 …, [names] and "names" become lower-case names
// (names are case-insensitive), and an attached file's schema name ("BLOK.")
// becomes the schema it maps to. In CREATE TABLE the Jet column types become
// the server's, text columns comparing without regard to case (the collation
// jet.hu_ci); CREATE INDEX moves a schema from the index name to the table.
// String literals are left as they are.
namespace ServerDialect {

// schemas maps an attached schema name, in upper case, to the server's schema.
QString ToPostgres(const QString& jetSql, const QHash<QString, QString>& schemas = {});

}  // namespace ServerDialect
