/*
 * Answers questions about KSH's key from TEÁOR 08 to TEÁOR 25, held in table TEAOR0825 of
 * Feteor.mdb. The 08 side of every answer goes through conversionsOf, which gets the targets of
 * all found 08 classes with one IN statement (targetsOf) and drops classes the key has no rows
 * for; the 25 side is read straight from TEAOR25. Find first lets refused report why a text cannot
 * be searched, then opens the file under a busy indicator and dispatches on KeySearch, and a
 * DbError from any step is reported and gives nothing. ConversionText and ConversionTextSql give
 * the same column text, one from a conversion and one inside a statement.
 */
#include "reference/TeaorKey0825.h"

#include "core/AppContext.h"
#include "reference/TeaorWordSearch.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QHash>

namespace {

// Length of a class code; shorter codes in the tables are sections, divisions and groups.
constexpr qsizetype kClassCodeLength = 4;
// The word search ranks every class that shares an own word; past the first
// few dozen they are no longer what the user meant.
constexpr int kWordHitLimit = 50;
// After the number of targets of a class that split.
const QString kSplitText = QStringLiteral(" szakágazatra vált szét – válasszon!");

// The targets of the given 08 classes, in one statement, each list by code.
QHash<QString, std::vector<TeaorClass>> targetsOf(Database& db, const QStringList& oldCodes) {
    QHash<QString, std::vector<TeaorClass>> targets;
    // With no codes the statement would have an empty IN list, so an empty map is returned without
    // querying.
    if (oldCodes.isEmpty()) return targets;
    QStringList placeholders;
    QVariantList params;
    for (const QString& code : oldCodes) {
        placeholders << QStringLiteral("?");
        params << code;
    }
    // LEFT JOIN keeps a key row even when TEAOR25 has no class of its UJ code, so that target is
    // still listed. Ordering by REGI, UJ fills each list by target code: rows (A, 2), (A, 1)
    // become targets["A"] = [1, 2].
    Query query(db,
                QStringLiteral("SELECT k.REGI, k.UJ, t.Magyarázat FROM TEAOR0825 AS k "
                               "LEFT JOIN TEAOR25 AS t ON t.KOD = k.UJ WHERE k.REGI IN (") +
                    placeholders.join(u',') + QStringLiteral(") ORDER BY k.REGI, k.UJ"),
                params);
    while (query.next()) targets[query.text(0)].push_back({query.text(1), query.text(2)});
    return targets;
}

// The 08 classes of the codes with their targets, in the order of the codes;
// codes the key does not know are left out.
std::vector<TeaorConversion> conversionsOf(Database& db, const std::vector<TeaorClass>& classes) {
    QStringList codes;
    for (const TeaorClass& found : classes) codes << found.code;
    // One statement for all classes rather than one per class.
    const QHash<QString, std::vector<TeaorClass>> targets = targetsOf(db, codes);
    std::vector<TeaorConversion> conversions;
    for (const TeaorClass& found : classes) {
        // A class with no key rows is skipped, so the result can be shorter than classes; the
        // order of classes is kept.
        const auto known = targets.constFind(found.code);
        if (known != targets.constEnd()) conversions.push_back({found, *known});
    }
    return conversions;
}

// where is appended straight after the table name, so it must start with a blank, as " WHERE KOD =
// ?" and BuildLikeWhere's clause do. Rows whose code is not four characters long are read and then
// dropped.
std::vector<TeaorClass> classesWhere(Database& db, const QString& table, const QString& where,
                                     const QVariantList& params) {
    Query query(db,
                QStringLiteral("SELECT KOD, Magyarázat FROM ") + table + where +
                    QStringLiteral(" ORDER BY KOD"),
                params);
    std::vector<TeaorClass> classes;
    while (query.next())
        if (query.text(0).size() == kClassCodeLength)
            classes.push_back({query.text(0), query.text(1)});
    return classes;
}

TeaorKey0825::KeySearchResult findByOldCode(Database& db, const QString& code) {
    TeaorKey0825::KeySearchResult result;
    // newClasses repeats the targets of the one class found; a code the key does not know leaves
    // both lists empty.
    if (std::optional<TeaorConversion> conversion = TeaorKey0825::ConvertIn(db, code)) {
        result.newClasses = conversion->targets;
        result.oldClasses.push_back(std::move(*conversion));
    }
    return result;
}

TeaorKey0825::KeySearchResult findByNewCode(Database& db, const QString& code) {
    TeaorKey0825::KeySearchResult result;
    result.newClasses =
        classesWhere(db, QStringLiteral("TEAOR25"), QStringLiteral(" WHERE KOD = ?"), {code});
    // The sources are read only when TEAOR25 has the code, so an unknown 25 code also leaves both
    // lists empty.
    if (!result.newClasses.empty()) result.oldClasses = TeaorKey0825::SourcesIn(db, code);
    return result;
}

TeaorKey0825::KeySearchResult findByNames(Database& db, const QString& text) {
    // One clause and one parameter list serve both tables, because both name their text column
    // Magyarázat. 08 matches that the key does not know drop out of oldClasses, while newClasses
    // keeps every match.
    const LikeWhere where = BuildLikeWhere(text, QStringLiteral("Magyarázat"));
    TeaorKey0825::KeySearchResult result;
    result.oldClasses =
        conversionsOf(db, classesWhere(db, QStringLiteral("TEAOR"), where.clause, where.params));
    result.newClasses = classesWhere(db, QStringLiteral("TEAOR25"), where.clause, where.params);
    return result;
}

// The hits keep the ranking order of FindIn, at most kWordHitLimit of them.
std::vector<TeaorClass> wordHits(Database& db, const QString& question,
                                 TeaorClassification classification) {
    std::vector<TeaorClass> classes;
    for (const TeaorWordHit& hit :
         TeaorWordSearch::FindIn(db, question, kWordHitLimit, classification))
        classes.push_back({hit.code, hit.name});
    return classes;
}

TeaorKey0825::KeySearchResult findByWords(Database& db, const QString& question) {
    TeaorKey0825::KeySearchResult result;
    // Two independent word searches, one per edition; 08 hits without key rows are dropped
    // afterwards, so oldClasses may hold fewer than the limit.
    result.oldClasses = conversionsOf(db, wordHits(db, question, TeaorClassification::Teaor08));
    result.newClasses = wordHits(db, question, TeaorClassification::Teaor25);
    return result;
}

// Why the search will not run, said to the user; false when it may.
bool refused(AppContext& context, const QString& text, TeaorKey0825::KeySearch by) {
    using By = TeaorKey0825::KeySearch;
    // Only the length is checked for the two code searches; Names and Words have checks of their
    // own below.
    if ((by == By::OldCode || by == By::NewCode) && text.size() != kClassCodeLength) {
        context.messages().error(QStringLiteral("Csak teljes kódot adhat meg (4 számjegy)!"),
                                 QStringLiteral("FIGYELEM!"), true);
        return true;
    }
    if (by == By::Names) {
        // The same expression check as the TEÁOR search uses, so BuildLikeWhere is only given an
        // expression that yields a complete clause.
        const ExpressionFault fault = CheckSearchExpression(text);
        if (fault.kind == ExpressionFault::Kind::None) return false;
        context.messages().error(ExpressionFaultText(fault), Messages::warningTitle(), true);
        return true;
    }
    if (by == By::Words) {
        const TeaorWordSearch::Refusal refusal = TeaorWordSearch::Check(text);
        if (refusal == TeaorWordSearch::Refusal::None) return false;
        // A refused word question is shown with an exclamation icon through show, unlike the two
        // error messages above.
        context.messages().show(TeaorWordSearch::RefusalText(refusal), Messages::warningTitle(),
                                Msg::Icon::Exclamation, true);
        return true;
    }
    return false;
}

}  // namespace

namespace TeaorKey0825 {

// When TEAOR has no class of the code, a class with the code and an empty name is still looked up
// in the key, so a code the key knows converts even without a row in TEAOR.
std::optional<TeaorConversion> ConvertIn(Database& feteor, const QString& oldCode) {
    std::vector<TeaorClass> found =
        classesWhere(feteor, QStringLiteral("TEAOR"), QStringLiteral(" WHERE KOD = ?"), {oldCode});
    if (found.empty()) found.push_back({oldCode, QString()});
    std::vector<TeaorConversion> conversions = conversionsOf(feteor, found);
    if (conversions.empty()) return std::nullopt;
    // KOD = ? normally finds one class; when more come back, only the first conversion is
    // returned.
    return std::move(conversions.front());
}

// Sources come from TEAOR, so a REGI code that TEAOR lacks is not listed. Each source carries all
// its targets, not only newCode, because conversionsOf reads the whole key for it.
std::vector<TeaorConversion> SourcesIn(Database& feteor, const QString& newCode) {
    Query sources(feteor,
                  QStringLiteral("SELECT t.KOD, t.Magyarázat FROM TEAOR AS t WHERE t.KOD IN "
                                 "(SELECT REGI FROM TEAOR0825 WHERE UJ = ?) ORDER BY t.KOD"),
                  {newCode});
    std::vector<TeaorClass> classes;
    while (sources.next()) classes.push_back({sources.text(0), sources.text(1)});
    return conversionsOf(feteor, classes);
}

// No targets give an empty text, one gives its code, and three give "3" followed by kSplitText.
QString ConversionText(const TeaorConversion& conversion) {
    if (conversion.targets.empty()) return {};
    if (!conversion.isSplit()) return conversion.targets.front().code;
    return QString::number(conversion.targets.size()) + kSplitText;
}

// codeExpression is pasted into the statement as it stands, so it must be SQL, such as "TEAOR.KOD"
// from keyList08; arg fills every %1. The count picks the same three cases as ConversionText: 0
// gives NULL, 1 gives the one UJ, and more give the count joined to the text.
QString ConversionTextSql(const QString& codeExpression) {
    // The text holds no quote, so it can stand in the statement as a literal.
    const QString targets = QStringLiteral("FROM TEAOR0825 WHERE REGI = ") + codeExpression;
    return QStringLiteral(
               "(CASE (SELECT count(*) %1) WHEN 0 THEN NULL WHEN 1 THEN (SELECT UJ %1) "
               "ELSE (SELECT count(*) %1) || '%2' END)")
        .arg(targets, kSplitText);
}

QString UnknownCodeText(const QString& oldCode) {
    return QStringLiteral(
               "A(z) „%1” nem TEÁOR'08 szakágazat kódja, ezért a TEÁOR'25-re való átsorolási "
               "kulcsban sincs.")
        .arg(oldCode);
}

std::optional<KeySearchResult> Find(AppContext& context, const QString& text, KeySearch by) {
    if (refused(context, text, by)) return std::nullopt;
    try {
        // The busy indicator lasts through opening and searching and ends on return or on a throw.
        const BusyScope busy(context.busyIndicator());
        Database db = openDataFile(context, context.paths().feteorDb());
        switch (by) {
            case KeySearch::OldCode:
                return findByOldCode(db, text);
            case KeySearch::NewCode:
                return findByNewCode(db, text);
            case KeySearch::Names:
                return findByNames(db, text);
            case KeySearch::Words:
                return findByWords(db, text);
        }
        // Reached only for a value outside the four cases.
        return std::nullopt;
    } catch (const DbError& error) {
        context.messages().error(
            QStringLiteral("A keresés nem sikerült!") + EngineReasonLine(error.text()),
            Messages::warningTitle(), true);
        return std::nullopt;
    }
}

}  // namespace TeaorKey0825
