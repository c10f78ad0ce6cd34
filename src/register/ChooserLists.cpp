/*
 * Builds the definitions of the two chooser lists over the lapok data file: companies that are not
 * deleted, or the submissions of one company that are not deleted, each sorted by name. The first
 * two columns share the width as 0.7 and 0.3, and the code sits last at index 2, where
 * ChooserLists::kCodeColumn reads it, with a width of 0.0.
 */
#include "register/ChooserLists.h"

#include "core/ProgramPaths.h"

namespace ChooserLists {

ListDefinition companyList(const ProgramPaths& paths) {
    return {paths.lapokDb(),
            QStringLiteral("CEGEK"),
            QStringLiteral("SELECT CEGNEV, CEGJEGYZEKSZAM, CEGKOD FROM CEGEK WHERE TOROLT=FALSE "
                           "ORDER BY CEGNEV;"),
            {{QStringLiteral("Cég rövid neve"), 0.7, QStringLiteral("CEGNEV")},
             {QStringLiteral("Cégjegyzékszám"), 0.3, QStringLiteral("CEGJEGYZEKSZAM")},
             {QStringLiteral("Cég belső kódja"), 0.0, QStringLiteral("CEGKOD")}},
            0};
}

// The integer is written as digits inside quotes and Val turns it back into a number, so company
// 12 gives Val('12') and compares against the numeric CEGKOD.
ListDefinition submissionList(const ProgramPaths& paths, int cegkod) {
    // The company code is the program's own integer, written as digits.
    return {paths.lapokDb(),
            QStringLiteral("DOKUMENTUM"),
            QStringLiteral("SELECT DOKNEV, DOKDATUM, DOKKOD FROM DOKUMENTUM WHERE CEGKOD= "
                           "Val('%1') AND TOROLT=FALSE ORDER BY DOKNEV;")
                .arg(cegkod),
            {{QStringLiteral("Beadvány megnevezése"), 0.7, QStringLiteral("DOKNEV")},
             {QStringLiteral("Készítés dátuma"), 0.3, QStringLiteral("DOKDATUM")},
             {QStringLiteral("Belső kód"), 0.0, QStringLiteral("DOKKOD")}},
            0};
}

}  // namespace ChooserLists
