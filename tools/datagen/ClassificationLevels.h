#pragma once

#include <QString>

class Database;
struct LevelNamesDirective;

// The sections, divisions and groups of a classification whose official
// Hungarian edition names its classes but only some of its higher levels
// (TEÁOR'25: KSH's class list is complete, its structure file was found only
// in part). The lists of the program show classes only; the levels are there
// for the reader of the file and for the printed captions, and each says in
// HIVATALOS whether its name is KSH's, so that KSH's names can replace the
// others when they are found.
//
// A level takes the first name that applies:
//   1. its official name;
//   2. for a group with a single class, that class's name, as KSH names such groups;
//   3. the earlier edition's Hungarian name, where the code and the English
//      title are the same in both editions of NACE, since then the level
//      covers the same activities;
//   4. a name written for it (the "own" list).
// The first two are official, the others not.
namespace ClassificationLevels {

// Names the levels of the table the directive names and rewrites its rows in
// the order of the structure, the imported class rows kept as they are.
// Throws BuildError (or the reader's and engine's errors) when the lists do
// not fit together: a level without a name, an own name where an earlier rule
// names the level, a code of a list that the structure does not have, or
// classes of the table other than those of the structure.
void apply(Database& db, const LevelNamesDirective& directive, const QString& csvFolder);

}  // namespace ClassificationLevels
