/*
 * Searches the TEÁOR 03 table OLDTEAOR and the 08 table TEAOR of Feteor.mdb by code or by a
 * logical expression over names, and reads the description of one class. A search text is split at
 * blanks into terms and the operator words AND, OR and NOT. CheckSearchExpression rejects an order
 * the clause cannot take, and BuildLikeWhere turns the rest into a WHERE clause with one LIKE
 * parameter per term. readClasses runs a statement and keeps only four-character codes. FindOld
 * and FindNew report a refused text or a database error to the user and then give nothing; FindOld
 * given a code also follows the 03 to 08 key in OLDNEW.
 */
#include "reference/TeaorSearch.h"

#include "core/AppContext.h"
#include "reference/TeaorClassification.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QStringList>

namespace {

const QString kOldTable = QStringLiteral("OLDTEAOR");
const QString kNewTable = QStringLiteral("TEAOR");

enum class Word { Term, And, Or, Not };

// Operators are recognised only in all capitals or all small letters, or as + and -; "And" is a
// term, and "-" means OR.
Word kindOf(const QString& word) {
    if (word == QLatin1String("AND") || word == QLatin1String("and") || word == QLatin1String("+"))
        return Word::And;
    if (word == QLatin1String("OR") || word == QLatin1String("or") || word == QLatin1String("-"))
        return Word::Or;
    if (word == QLatin1String("NOT") || word == QLatin1String("not")) return Word::Not;
    return Word::Term;
}

// An empty text has no words at all, the way the search has always split it.
QStringList wordsOf(const QString& text) {
    // Splitting an empty text gives one empty word, which would count as a term; two blanks in a
    // row still give an empty term.
    if (text.isEmpty()) return {};
    return text.split(u' ');
}

// The Jet wildcards of a term, each put in a class of its own so that it
// matches only itself. A user who pastes "10*" looks for those characters.
QString literalPattern(const QString& term) {
    // "10*" becomes "*10[*]*": the outer stars make it a match anywhere in the column, and the
    // bracketed star matches only a star.
    QString pattern;
    pattern.reserve(term.size() + 2);
    pattern += u'*';
    for (const QChar c : term) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
            pattern += u'[';
            pattern += c;
            pattern += u']';
        } else {
            pattern += c;
        }
    }
    pattern += u'*';
    return pattern;
}

// Every list of the program shows the classes only, codes of four characters;
// the sections, divisions and groups of the tables stay out of the results.
bool isClassCode(const QString& code) {
    return code.size() == 4;
}

std::vector<TeaorClass> readClasses(Database& db, const QString& sql, const QVariantList& params,
                                    const QString& codeColumn) {
    Query query(db, sql, params);
    // The statements use SELECT *, so the columns are found by name; a missing one throws DbError,
    // which the callers report like any failed read.
    const int code = query.columnIndex(codeColumn);
    const int name = query.columnIndex(QStringLiteral("Magyarázat"));
    if (code < 0 || name < 0) throw DbError(QStringLiteral("Hiányzó oszlop: ") + codeColumn);
    std::vector<TeaorClass> classes;
    while (query.next()) {
        TeaorClass found{query.text(code), query.text(name)};
        if (isClassCode(found.code)) classes.push_back(std::move(found));
    }
    return classes;
}

bool reportFault(AppContext& context, const QString& text) {
    const ExpressionFault fault = CheckSearchExpression(text);
    if (fault.kind == ExpressionFault::Kind::None) return false;
    context.messages().error(ExpressionFaultText(fault), Messages::warningTitle(), true);
    return true;
}

void reportFailure(AppContext& context, const DbError& error) {
    context.messages().error(
        QStringLiteral("A keresés nem sikerült!") + EngineReasonLine(error.text()),
        Messages::warningTitle(), true);
}

// The 08 classes of a 03 code: every UJ of the code's key rows that TEAOR
// holds, sorted by code.
std::vector<TeaorClass> convertedClasses(Database& db, const QString& oldCode) {
    std::vector<TeaorClass> classes;
    // Every key row of the 03 code is followed into TEAOR by its TEAOR column, and only
    // four-character classes are kept.
    Query key(db, QStringLiteral("SELECT * FROM OLDNEW WHERE REGI= ?"), {oldCode});
    const int newCode = key.columnIndex(QStringLiteral("UJ"));
    if (newCode < 0) throw DbError(QStringLiteral("Hiányzó oszlop: UJ"));
    while (key.next()) {
        const std::vector<TeaorClass> found =
            readClasses(db, QStringLiteral("SELECT * FROM TEAOR WHERE TEAOR= ?"),
                        {key.text(newCode)}, kNewTable);
        classes.insert(classes.end(), found.begin(), found.end());
    }
    // Sorted by the code text; the stable sort keeps equal codes in key order.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const TeaorClass& a, const TeaorClass& b) { return a.code < b.code; });
    return classes;
}

}  // namespace

// The code is not used. An empty table gives two blanks, OLDTEAOR gives "03", TEAOR25 gives "25",
// and any other name, TEAOR included, gives "08"; the names are compared case-sensitively.
QString TeaorEdition(const QString& table, const QString& code) {
    Q_UNUSED(code);
    if (table.isEmpty()) return QStringLiteral("  ");
    if (table == kOldTable) return QStringLiteral("03");
    if (table == TeaorClassifications::Table(TeaorClassification::Teaor25))
        return QStringLiteral("25");
    return QStringLiteral("08");
}

// "bor sör" gives " WHERE ( col LIKE ?)  AND ( col LIKE ?) " with "*bor*" and "*sör*", since two
// terms side by side are joined by AND. "a AND NOT b" puts " NOT " before the second bracket. An
// empty text leaves a bare " WHERE ", so callers check the text first.
LikeWhere BuildLikeWhere(const QString& text, const QString& column) {
    LikeWhere where;
    where.clause = QStringLiteral(" WHERE ");
    bool afterOperator = true;
    for (const QString& word : wordsOf(text)) {
        switch (kindOf(word)) {
            case Word::And:
                where.clause += QStringLiteral(" AND ");
                afterOperator = true;
                break;
            case Word::Or:
                where.clause += QStringLiteral(" OR ");
                afterOperator = true;
                break;
            case Word::Not:
                where.clause += QStringLiteral(" NOT ");
                afterOperator = true;
                break;
            case Word::Term:
                where.clause += afterOperator ? QStringLiteral("( ") : QStringLiteral(" AND ( ");
                where.clause += column + QStringLiteral(" LIKE ?) ");
                where.params << literalPattern(word);
                afterOperator = false;
                break;
        }
    }
    return where;
}

ExpressionFault CheckSearchExpression(const QString& text) {
    const QStringList words = wordsOf(text);
    // "bor NOT sör" gives NotBetweenTerms with "bor" and "sör"; "AND bor" gives
    // OperatorWithoutTerm for AND; a leading NOT, as in "NOT bor", passes.
    if (words.isEmpty()) return {ExpressionFault::Kind::Empty, {}, {}, {}};
    // The clause wants a term first, after AND and OR, and after NOT; only a
    // term may end it. NOT may stand before a term, never between two.
    bool wantTerm = true;
    QString lastTerm;
    QString lastOperator;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        switch (kindOf(word)) {
            case Word::Term:
                wantTerm = false;
                lastTerm = word;
                break;
            case Word::Not:
                if (!wantTerm) {
                    // A NOT that ends the text after a term is an operator at the end.
                    if (i + 1 == words.size())
                        return {ExpressionFault::Kind::OperatorAtEnd, word, {}, {}};
                    const QString& next = words.at(i + 1);
                    if (kindOf(next) != Word::Term)
                        return {ExpressionFault::Kind::OperatorWithoutTerm, next, {}, {}};
                    return {ExpressionFault::Kind::NotBetweenTerms, word, lastTerm, next};
                }
                lastOperator = word;
                break;
            case Word::And:
            case Word::Or:
                if (wantTerm) return {ExpressionFault::Kind::OperatorWithoutTerm, word, {}, {}};
                wantTerm = true;
                lastOperator = word;
                break;
        }
    }
    // "bor AND" ends still wanting a term and names AND; "NOT" alone names NOT.
    if (wantTerm) return {ExpressionFault::Kind::OperatorAtEnd, lastOperator, {}, {}};
    return {};
}

// None gives an empty text; every other kind gets a message that names the word or words found by
// CheckSearchExpression.
QString ExpressionFaultText(const ExpressionFault& fault) {
    switch (fault.kind) {
        case ExpressionFault::Kind::None:
            return {};
        case ExpressionFault::Kind::Empty:
            return QStringLiteral("Nincs mit keresni: írjon be legalább egy keresendő szót!");
        case ExpressionFault::Kind::OperatorAtEnd:
            return QStringLiteral(
                       "A keresés nem végződhet a(z) %1 műveleti szóval!\n"
                       "Írjon utána egy keresendő szót, vagy törölje a műveleti szót.")
                .arg(fault.word);
        case ExpressionFault::Kind::NotBetweenTerms:
            return QStringLiteral(
                       "A NOT nem állhat egyedül két keresendő szó között (%1 NOT %2)!\n"
                       "Helyesen: %1 AND NOT %2")
                .arg(fault.before, fault.after);
        case ExpressionFault::Kind::OperatorWithoutTerm:
            return QStringLiteral(
                       "A(z) %1 műveleti szó előtt nincs keresendő szó!\n"
                       "A keresés nem kezdődhet AND vagy OR szóval, és két műveleti szó csak "
                       "NOT előtt állhat egymás mellett.")
                .arg(fault.word);
    }
    return {};
}

QString NoHitText() {
    return QStringLiteral("Sajnos nem találtam rekordot");
}

namespace TeaorSearch {

// The length is checked first, and then the expression. A four-character code is a single term, so
// it passes, and its contains pattern matches only that code among four-character codes.
std::optional<OldResult> FindOld(AppContext& context, const QString& text, bool byCode) {
    if (byCode && text.size() != 4) {
        context.messages().error(QStringLiteral("Csak teljes kódot adhat meg (4 számjegy)!"),
                                 QStringLiteral("FIGYELEM!"), true);
        return std::nullopt;
    }
    if (reportFault(context, text)) return std::nullopt;
    const LikeWhere where =
        BuildLikeWhere(text, byCode ? QStringLiteral("KOD") : QStringLiteral("Magyarázat"));
    try {
        const BusyScope busy(context.busyIndicator());
        Database db = openDataFile(context, context.paths().feteorDb());
        OldResult result;
        result.found = readClasses(
            db, QStringLiteral("SELECT * FROM ") + kOldTable + where.clause + "ORDER BY KOD",
            where.params, QStringLiteral("KOD"));
        // Only a code leads to the key; the words of a name do not.
        if (byCode) result.converted = convertedClasses(db, text);
        return result;
    } catch (const DbError& error) {
        reportFailure(context, error);
        return std::nullopt;
    }
}

// No length check here: a code search for "011" finds every class whose TEAOR value contains it.
std::optional<std::vector<TeaorClass>> FindNew(AppContext& context, const QString& text,
                                               bool byCode) {
    if (reportFault(context, text)) return std::nullopt;
    // A code search looks at TEAOR's column TEAOR, not at KOD.
    const QString column = byCode ? kNewTable : QStringLiteral("Magyarázat");
    const LikeWhere where = BuildLikeWhere(text, column);
    try {
        const BusyScope busy(context.busyIndicator());
        Database db = openDataFile(context, context.paths().feteorDb());
        return readClasses(
            db, QStringLiteral("SELECT * FROM ") + kNewTable + where.clause + "ORDER BY TEAOR",
            where.params, kNewTable);
    } catch (const DbError& error) {
        reportFailure(context, error);
        return std::nullopt;
    }
}

}  // namespace TeaorSearch

std::optional<TeaorDescription> ReadTeaorDescription(AppContext& context, const QString& code,
                                                     const QString& table, bool edition08) {
    // Only the two classification tables are ever named here; the name goes
    // into the statement, the code does not.
    const bool newTable = table.compare(kNewTable, Qt::CaseInsensitive) == 0;
    // The table is matched without regard to case; any other name gives nothing, with no message.
    if (!newTable && table.compare(kOldTable, Qt::CaseInsensitive) != 0) return std::nullopt;
    const QString sql = newTable
                            ? QStringLiteral(
                                  "SELECT KOD, Magyarázat, IDE_TARTOZIK, NEM_TARTOZIK, JOGSZABALY "
                                  "FROM TEAOR WHERE KOD= ?")
                            : QStringLiteral(
                                  "SELECT KOD, Magyarázat, IDE_TARTOZIK, NEM_TARTOZIK FROM "
                                  "OLDTEAOR WHERE KOD= ?");
    try {
        Database db = openDataFile(context, context.paths().feteorDb());
        Query query(db, sql, {code});
        TeaorDescription description;
        if (newTable) description.legal = QStringLiteral("...");
        // A code missing from the table still gives a description, with an empty heading and empty
        // texts.
        if (!query.next()) return description;
        // A heading is built only when both the code and the name are present; its prefix follows
        // edition08, not the table.
        if (!query.isNull(0) && !query.isNull(1))
            description.heading =
                (edition08 ? QStringLiteral("[TEÁOR 08] ") : QStringLiteral("[TEÁOR 03] ")) +
                query.text(0) + QStringLiteral(" - ") + query.text(1);
        description.belongs = query.text(2);
        description.notBelongs = query.text(3);
        return description;
    } catch (const DbError& error) {
        context.messages().error(
            QStringLiteral("A TEÁOR leírás nem olvasható!") + EngineReasonLine(error.text()),
            Messages::warningTitle(), true);
        return std::nullopt;
    }
}
