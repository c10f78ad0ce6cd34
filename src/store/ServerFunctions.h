#pragma once

#include <QStringList>

// What the program's Jet statements expect of the engine, made once in a
// register's database on the server, in the schema "jet" (the connection's
// search path ends with it): the collation hu_ci that compares texts without
// regard to case, Hungarian letters too (Á = á, Ő = ő; ICU's Hungarian at
// the second level, not deterministic); the column type yesno (-1/0); LIKE
// with the Jet wildcards * ? # [..] ignoring case the same way, as the
// operators ~~~ and !~~~; and the functions Val, CInt and Mid. The server
// counterpart of SqlFunctions.
namespace ServerFunctions {

// The statements that make them, in order, in the server's own words.
QStringList CreateStatements();

}  // namespace ServerFunctions
