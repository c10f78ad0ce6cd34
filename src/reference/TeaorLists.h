#pragma once

#include "reference/ListDefinition.h"

class ProgramPaths;

// The TEÁOR lists of the tick list and of the conversion key window, classes
// only (codes of four characters), code first.
namespace TeaorLists {

// The master list the items editor's import ticks from: "TEÁOR" (0.1, KOD) and
// "Tevékenységi kör" (0.9, Magyarázat), of TEÁOR 08 or, with old, of TEÁOR 03.
ListDefinition masterList(const ProgramPaths& paths, bool old);
// The same of any edition's table of Feteor.mdb: TEAOR25, TEAOR, OLDTEAOR.
ListDefinition masterListOf(const ProgramPaths& paths, const QString& table);

// The conversion key window's full lists: TEÁOR 03 by KOD, TEÁOR 08 by its
// second code column TEAOR, "TEÁOR" 0.15 and "Tevékenységi kör" 0.7.
ListDefinition conversionList(const ProgramPaths& paths, bool old);

// The 08 -> 25 key window's full lists: TEÁOR 08 with what each class becomes
// ("TEÁOR'25": the code it converts to, or that it split and into how many),
// and TEÁOR 25; "TEÁOR" 0.14, "Tevékenységi kör" 0.45 and 0.83, "TEÁOR'25" 0.38.
ListDefinition keyList08(const ProgramPaths& paths);
ListDefinition keyList25(const ProgramPaths& paths);

}  // namespace TeaorLists
