#pragma once

#include "reference/TeaorSearch.h"

#include <QString>
#include <optional>
#include <vector>

class AppContext;
class Database;

// A TEÁOR 08 class with the TEÁOR 25 classes KSH's key gives for it
// (Feteor.mdb, table TEAOR0825). One target converts by itself; several mean
// that the class split, and only the company can tell which of the new
// classes it really does: the key lists them all, none marked as the likely one.
struct TeaorConversion {
    TeaorClass from;
    std::vector<TeaorClass> targets;  // by code

    bool isSplit() const { return targets.size() > 1; }
};

namespace TeaorKey0825 {

// The conversion of a TEÁOR 08 class code; nothing when the key does not know
// the code. Names as the lists show them, break mark included. Throws DbError.
std::optional<TeaorConversion> ConvertIn(Database& feteor, const QString& oldCode);

// The TEÁOR 08 classes whose targets include a TEÁOR 25 class, by code, each
// with all its targets. Empty when no class leads there. Throws DbError.
std::vector<TeaorConversion> SourcesIn(Database& feteor, const QString& newCode);

// What a list says of a class and its targets: "6210" for one target,
// "3 szakágazatra vált szét – válasszon!" for several.
QString ConversionText(const TeaorConversion& conversion);

// The same text as an SQL expression for the TEÁOR 08 class code the
// expression codeExpression gives, for lists filled straight from a query.
QString ConversionTextSql(const QString& codeExpression);

// The message for a code the key does not know.
QString UnknownCodeText(const QString& oldCode);

// The searches of the 08 -> 25 key window.
enum class KeySearch {
    OldCode,  // a whole TEÁOR 08 code: the class and its targets
    NewCode,  // a whole TEÁOR 25 code: the class and the 08 classes that lead there
    Names,    // the logical expression of BuildLikeWhere over the names of both lists
    Words,    // the ranked word search of TeaorWordSearch over both lists
};

struct KeySearchResult {
    std::vector<TeaorConversion> oldClasses;  // by code; for Words, best first
    std::vector<TeaorClass> newClasses;       // by code; for Words, best first
};

// Nothing when the search was refused (a code of the wrong length, an
// expression the engine would reject, a question without words) or failed; both have been reported,
// and the window keeps what it shows.
std::optional<KeySearchResult> Find(AppContext& context, const QString& text, KeySearch by);

}  // namespace TeaorKey0825
