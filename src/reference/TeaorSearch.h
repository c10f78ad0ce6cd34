#pragma once

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

class AppContext;

// The edition a list's table holds: "03" for "OLDTEAOR", "25" for "TEAOR25",
// "08" for any other table, two blanks when no table is named. The code takes no part.
QString TeaorEdition(const QString& table, const QString& code);

// The WHERE clause of the conversion window's logical search. Words are split
// at every blank (two blanks give an empty word, which matches every row);
// "AND"/"and"/"+" and "OR"/"or"/"-" and "NOT"/"not" are taken literally in the
// order written, and a term right after another term is joined to it by AND.
// Each term becomes "( column LIKE ?) " with the pattern *term* bound as a
// parameter: the text never becomes part of the statement, and the Jet
// wildcards in a term match only themselves.
struct LikeWhere {
    QString clause;
    QVariantList params;
};
LikeWhere BuildLikeWhere(const QString& text, const QString& column);

// Why the engine would refuse the clause BuildLikeWhere makes of a text. The
// language has no words of its own for these, so the search names them
// before the statement runs.
struct ExpressionFault {
    enum class Kind { None, Empty, OperatorAtEnd, NotBetweenTerms, OperatorWithoutTerm };
    Kind kind = Kind::None;
    QString word;    // the operator at fault, as typed
    QString before;  // for NotBetweenTerms: the terms on either side
    QString after;
};
ExpressionFault CheckSearchExpression(const QString& text);
// The message shown for a fault; empty for none.
QString ExpressionFaultText(const ExpressionFault& fault);

// One TEÁOR class of a result list.
struct TeaorClass {
    QString code;
    QString name;
};

// The row a search without hits shows in its result list.
QString NoHitText();

namespace TeaorSearch {

// The result of the TEÁOR 03 search: the 03 classes found and, for a search by
// code, the 08 classes the conversion key gives for that code, sorted by code.
struct OldResult {
    std::vector<TeaorClass> found;
    std::vector<TeaorClass> converted;
};

// LogikaiKeresesOld: byCode searches the code column and needs a whole code of
// four characters ("Csak teljes kódot adhat meg (4 számjegy)!"); otherwise the
// name column. Nothing when the search was refused or failed, which has been
// reported; the caller then keeps what it shows.
std::optional<OldResult> FindOld(AppContext& context, const QString& text, bool byCode);

// LogikaiKeresesNew: the TEÁOR 08 classes whose code (byCode) or name matches
// the expression. No four-digit check: part of a code finds every code that
// contains it.
std::optional<std::vector<TeaorClass>> FindNew(AppContext& context, const QString& text,
                                               bool byCode);

}  // namespace TeaorSearch

// What the description window shows of a class.
struct TeaorDescription {
    QString heading;     // "[TEÁOR 08] 0111 - …"; empty when code or name is missing
    QString belongs;     // IDE_TARTOZIK
    QString notBelongs;  // NEM_TARTOZIK
    QString legal;       // "..." for TEÁOR 08, empty for TEÁOR 03
};

// Reads the description of a class of "TEAOR" or "OLDTEAOR" (any other table
// name is refused). A code without a row gives an empty description. Nothing
// after an engine failure, which has been reported.
std::optional<TeaorDescription> ReadTeaorDescription(AppContext& context, const QString& code,
                                                     const QString& table, bool edition08);
