#include "reference/TeaorLists.h"

#include "core/ProgramPaths.h"

namespace TeaorLists {

ListDefinition masterList(const ProgramPaths& paths, bool old) {
    const QString table = old ? QStringLiteral("OLDTEAOR") : QStringLiteral("TEAOR");
    return {paths.feteorDb(),
            table,
            QStringLiteral("SELECT Magyarázat,KOD FROM %1 WHERE KOD LIKE '\?\?\?\?' ORDER BY KOD;")
                .arg(table),
            {{QStringLiteral("TEÁOR"), 0.1, QStringLiteral("KOD")},
             {QStringLiteral("Tevékenységi kör"), 0.9, QStringLiteral("Magyarázat")}},
            0,
            true};
}

ListDefinition conversionList(const ProgramPaths& paths, bool old) {
    if (old)
        return {paths.feteorDb(),
                QStringLiteral("OLDTEAOR"),
                QStringLiteral(
                    "SELECT Magyarázat,KOD FROM OLDTEAOR WHERE KOD LIKE '\?\?\?\?' ORDER BY KOD;"),
                {{QStringLiteral("TEÁOR"), 0.15, QStringLiteral("KOD")},
                 {QStringLiteral("Tevékenységi kör"), 0.7, QStringLiteral("Magyarázat")}},
                0,
                true};
    return {paths.feteorDb(),
            QStringLiteral("TEAOR"),
            QStringLiteral(
                "SELECT Magyarázat,TEAOR FROM TEAOR WHERE TEAOR LIKE '\?\?\?\?' ORDER BY TEAOR;"),
            {{QStringLiteral("TEÁOR"), 0.15, QStringLiteral("TEAOR")},
             {QStringLiteral("Tevékenységi kör"), 0.7, QStringLiteral("Magyarázat")}},
            0,
            true};
}

}  // namespace TeaorLists
