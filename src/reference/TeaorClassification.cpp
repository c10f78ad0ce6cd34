/*
 * Maps each TEÁOR classification to its display name, short code, table in Feteor.mdb and the two
 * list editions a register offers, and maps a short code back to a classification. Every mapping
 * tests only for Teaor25, and any other value gets the 08 answer. HasClass opens the program's
 * Feteor.mdb for reading through KeptDataFiles and looks up a four-character code in the table of
 * the classification.
 */
#include "reference/TeaorClassification.h"

#include "core/AppContext.h"
#include "core/ProgramPaths.h"
#include "core/Settings.h"
#include "store/KeptDataFiles.h"
#include "store/Query.h"

namespace TeaorClassifications {

QString DisplayName(TeaorClassification classification) {
    return classification == TeaorClassification::Teaor25 ? QStringLiteral("TEÁOR'25")
                                                          : QStringLiteral("TEÁOR'08");
}

QString ShortName(TeaorClassification classification) {
    return classification == TeaorClassification::Teaor25 ? QStringLiteral("25")
                                                          : QStringLiteral("08");
}

// Only the exact texts "08" and "25" map; "8", " 08" or an empty text give nothing.
std::optional<TeaorClassification> FromShortName(const QString& text) {
    if (text == QLatin1String("08")) return TeaorClassification::Teaor08;
    if (text == QLatin1String("25")) return TeaorClassification::Teaor25;
    return std::nullopt;
}

QString Table(TeaorClassification classification) {
    return classification == TeaorClassification::Teaor25 ? QStringLiteral("TEAOR25")
                                                          : QStringLiteral("TEAOR");
}

namespace {

// The caption has a blank between the name and the year and the list name has none: year "25"
// gives "TEÁOR 25" and "TEÁOR25".
TeaorListEdition editionOfYear(const QString& year, const QString& table) {
    return {table, year, QStringLiteral("TEÁOR ") + year, QStringLiteral("TEÁOR") + year};
}

}  // namespace

TeaorListEdition CurrentEdition(TeaorClassification classification) {
    return editionOfYear(ShortName(classification), Table(classification));
}

// A TEÁOR'08 register's older edition is the 03 list in OLDTEAOR.
TeaorListEdition OlderEdition(TeaorClassification classification) {
    if (classification == TeaorClassification::Teaor25)
        return editionOfYear(QStringLiteral("08"), QStringLiteral("TEAOR"));
    return editionOfYear(QStringLiteral("03"), QStringLiteral("OLDTEAOR"));
}

bool HasClass(AppContext& context, TeaorClassification classification, const QString& code) {
    // A code of any other length is refused before the file is opened.
    if (code.size() != 4) return false;
    try {
        KeptDataFiles::Read read = KeptDataFiles::of(context).read(
            context.paths().feteorDb(), context.settings().databasePassword);
        Query found(read.db(),
                    QStringLiteral("SELECT KOD FROM %1 WHERE KOD = ?;").arg(Table(classification)),
                    {code});
        return found.next();
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace TeaorClassifications
