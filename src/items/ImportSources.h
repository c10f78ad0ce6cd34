#pragma once

#include "reference/ListDefinition.h"

class ProgramPaths;

// The lists of the import-source chooser: the live companies, and the live
// submissions of one company.
namespace ImportSources {

// CEGNEV, CEGJEGYZEKSZAM, CEGKOD, by name.
ListDefinition companies(const ProgramPaths& paths);
// DOKNEV, DOKDATUM, DOKKOD, CEGKOD of the company, by name.
ListDefinition submissions(const ProgramPaths& paths, int cegKod);

}  // namespace ImportSources
