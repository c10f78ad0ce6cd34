#include "items/ImportSources.h"

#include "core/ProgramPaths.h"
#include "register/ChooserLists.h"

namespace ImportSources {

ListDefinition companies(const ProgramPaths& paths) {
    // The register chooser's company list, with the code shown and the
    // query's order kept.
    ListDefinition list = ChooserLists::companyList(paths);
    list.columns.last().width = 0.15;
    list.keepOrder = -1;
    return list;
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
