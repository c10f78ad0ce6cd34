/*
 * Builds the ListDefinitions of the lookup lists and turns a definition's columns into the
 * separate caption, width and field lists that a window needs to fill its list. The three column
 * accessors walk columns in the same order, so entry i of each list belongs to the same column.
 */
#include "reference/ListDefinition.h"

#include "core/ProgramPaths.h"

QStringList ListDefinition::captions() const {
    QStringList list;
    for (const ListColumn& column : columns) list << column.caption;
    return list;
}

QList<double> ListDefinition::widths() const {
    QList<double> list;
    for (const ListColumn& column : columns) list << column.width;
    return list;
}

QStringList ListDefinition::fields() const {
    QStringList list;
    for (const ListColumn& column : columns) list << column.field;
    return list;
}

namespace LookupLists {

// The sql is empty, so the whole IRSZAM table is read. keepOrder 0 sorts by the place name, and
// inListOrder lets the list show the rows as they arrive, already in that order.
ListDefinition placeList(const ProgramPaths& paths) {
    return {paths.feteorDb(),
            QStringLiteral("IRSZAM"),
            QString(),
            {{QStringLiteral("Helység neve"), 0.75, QStringLiteral("HELYSEGEK")},
             {QStringLiteral("Irszám"), 0.1, QStringLiteral("IRSZ")}},
            0,
            true};
}

// The query filters out rows with TOROLT set but has no ORDER BY. inListOrder stays false, so the
// list sorts the signatories by name after reading them.
ListDefinition signatoryList(const ProgramPaths& paths) {
    return {paths.lapokDb(),
            QStringLiteral("TJOGKEPV"),
            QStringLiteral("SELECT * FROM TJOGKEPV WHERE TOROLT = FALSE;"),
            {{QStringLiteral("Aláíró neve"), 0.5, QStringLiteral("KEPVNEV")},
             {QStringLiteral("Irszám"), 0.1, QStringLiteral("IRODAIRSZ")},
             {QStringLiteral("Helység"), 0.3, QStringLiteral("IRODAHELYSEG")},
             {QStringLiteral("Utca"), 0.3, QStringLiteral("IRODAUTCA")},
             {QStringLiteral("Házszám"), 0.1, QStringLiteral("IRODAHAZSZAM")}},
            0};
}

// When old is true the 2003 table OLDTEAOR is used, otherwise TEAOR. Both go through teaorListOf.
ListDefinition teaorList(const ProgramPaths& paths, bool old) {
    return teaorListOf(paths, old ? QStringLiteral("OLDTEAOR") : QStringLiteral("TEAOR"));
}

// In the Access SQL of these .mdb files, each ? stands for one character, so only four-character
// codes are kept. ORDER BY SORREND delivers them in list order, which inListOrder relies on. The
// SELECT names the explanation first, matching the first column.
ListDefinition teaorListOf(const ProgramPaths& paths, const QString& table) {
    return {
        paths.feteorDb(),
        table,
        QStringLiteral("SELECT Magyarázat,KOD FROM %1 WHERE KOD LIKE '\?\?\?\?' ORDER BY SORREND;")
            .arg(table),
        {{QStringLiteral("Tevékenységi kör"), 0.75, QStringLiteral("Magyarázat")},
         {QStringLiteral("TEÁOR"), 0.1, QStringLiteral("KOD")}},
        0,
        true};
}

}  // namespace LookupLists
