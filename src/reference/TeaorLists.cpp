#include "reference/TeaorLists.h"

#include "core/ProgramPaths.h"
#include "reference/TeaorKey0825.h"

namespace TeaorLists {

// old picks the 03 table OLDTEAOR; otherwise the 08 table TEAOR is used.
ListDefinition masterList(const ProgramPaths& paths, bool old) {
    return masterListOf(paths, old ? QStringLiteral("OLDTEAOR") : QStringLiteral("TEAOR"));
}

ListDefinition masterListOf(const ProgramPaths& paths, const QString& table) {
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
    // The 03 list filters and sorts by KOD, whereas the 08 list below filters, sorts and shows
    // TEAOR's column TEAOR.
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

// UJ is worked out per row by the engine from TEAOR.KOD, so the list shows the text of
// ConversionText without reading the key class by class.
ListDefinition keyList08(const ProgramPaths& paths) {
    return {paths.feteorDb(),
            QStringLiteral("TEAOR"),
            QStringLiteral("SELECT KOD, Magyarázat, %1 AS UJ FROM TEAOR WHERE KOD LIKE "
                           "'\?\?\?\?' ORDER BY KOD;")
                .arg(TeaorKey0825::ConversionTextSql(QStringLiteral("TEAOR.KOD"))),
            {{QStringLiteral("TEÁOR"), 0.14, QStringLiteral("KOD")},
             {QStringLiteral("Tevékenységi kör"), 0.45, QStringLiteral("Magyarázat")},
             {QStringLiteral("TEÁOR'25"), 0.38, QStringLiteral("UJ")}},
            0,
            true};
}

// Shaped like keyList08 but without the key column, so the name column widens to 0.83.
ListDefinition keyList25(const ProgramPaths& paths) {
    return {paths.feteorDb(),
            QStringLiteral("TEAOR25"),
            QStringLiteral(
                "SELECT KOD, Magyarázat FROM TEAOR25 WHERE KOD LIKE '\?\?\?\?' ORDER BY KOD;"),
            {{QStringLiteral("TEÁOR"), 0.14, QStringLiteral("KOD")},
             {QStringLiteral("Tevékenységi kör"), 0.83, QStringLiteral("Magyarázat")}},
            0,
            true};
}

}  // namespace TeaorLists
