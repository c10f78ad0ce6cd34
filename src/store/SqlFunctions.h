#pragma once

struct sqlite3;

// Registers on one connection what the program's Jet statements expect of the
// engine: a NOCASE collation that ignores the case of Hungarian accented letters
// too, LIKE with the Jet wildcards (* ? # [..]) ignoring case the same way, and
// the functions Val, CInt and Mid.
namespace SqlFunctions {
void registerOn(sqlite3* db);
}
