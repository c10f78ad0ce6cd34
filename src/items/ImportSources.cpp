#include "items/ImportSources.h"

#include "core/ProgramPaths.h"

namespace ImportSources {

ListDefinition companies(const ProgramPaths& paths) {
    return {paths.lapokDb(),
            QStringLiteral("CEGEK"),
            QStringLiteral("SELECT CEGNEV, CEGJEGYZEKSZAM, CEGKOD FROM CEGEK WHERE TOROLT=FALSE "
                           "ORDER BY CEGNEV;"),
            {{QStringLiteral("Cég rövid neve"), 0.7, QStringLiteral("CEGNEV")},
             {QStringLiteral("Cégjegyzékszám"), 0.3, QStringLiteral("CEGJEGYZEKSZAM")},
             {QStringLiteral("Cég belső kódja"), 0.15, QStringLiteral("CEGKOD")}},
            -1};
}

ListDefinition submissions(const ProgramPaths& paths, int cegKod) {
    // The code is a number read from the company list, never typed text.
    return {paths.lapokDb(),
            QStringLiteral("DOKUMENTUM"),
            QStringLiteral("SELECT DOKNEV, DOKDATUM,DOKKOD,CEGKOD FROM DOKUMENTUM WHERE CEGKOD=%1 "
                           "AND TOROLT=FALSE ORDER BY DOKNEV;")
                .arg(cegKod),
            {{QStringLiteral("Beadvány neve"), 0.7, QStringLiteral("DOKNEV")},
             {QStringLiteral("Létrehozva"), 0.3, QStringLiteral("DOKDATUM")},
             {QStringLiteral("Beadvány kódja"), 0.15, QStringLiteral("DOKKOD")},
             {QStringLiteral("Cég belső kódja"), 0.15, QStringLiteral("CEGKOD")}},
            -1};
}

}  // namespace ImportSources
