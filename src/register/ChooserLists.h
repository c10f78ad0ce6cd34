#pragma once

#include "reference/ListDefinition.h"

class ProgramPaths;

// The lists of the two choosers of the guided flows.
namespace ChooserLists {

// The live companies by name: "Cég rövid neve", "Cégjegyzékszám" and, last,
// "Cég belső kódja", the code a choice returns.
ListDefinition companyList(const ProgramPaths& paths);

// The live submissions of one company by name: "Beadvány megnevezése",
// "Készítés dátuma" and, last, "Belső kód".
ListDefinition submissionList(const ProgramPaths& paths, int cegkod);

// The column that holds the code of a chosen row.
inline constexpr int kCodeColumn = 2;

}  // namespace ChooserLists
