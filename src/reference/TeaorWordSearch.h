#pragma once

#include "reference/TeaorClassification.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class AppContext;
class Database;

// A TEÁOR class found by the words of what a company does.
struct TeaorWordHit {
    QString code;
    QString name;             // Magyarázat as the lists show it, break mark included
    double score = 0;         // higher is better
    QStringList matched;      // the words of its name and description that matched
    QStringList pointedFrom;  // the words that other classes' "does not belong" texts send here
};

// The matched words as a list shows them: "Fodrászat, fodrászat" once, the
// words sent from other classes after "utalás:".
QString MatchedWordsText(const TeaorWordHit& hit);

// The ranked full-text search over the word indexes of TeaorWordIndex, of
// TEÁOR 08 or TEÁOR 25.
//
// Each word of the question is folded as the index folds (case, accents) and
// searched by its beginning, so suffixes do not hide it; a word is also
// searched without its inflectional ending ("építése" as "építés"), and a
// compound that the classification does not use whole as its parts together
// ("szoftverfejlesztés": "szoftver" and "fejlesz…"); when even that finds
// nothing, its parts are searched as words of their own. The question never
// becomes FTS syntax: every word goes in as a quoted prefix token, so quotes,
// "*", NEAR, AND are searched as the words they are.
//
// Ranking: per word, bm25 with the columns weighted name 5, what belongs 2,
// what other classes send 1; each word adds its rarity (the bm25 idf) times
// how well the class matched it, relative to the best class for that word.
// So a class matching every word comes first, a rare word counts more than a
// common one, and a name match more than a description match.
//
// Offered are only the classes a word of the question is about: a class that
// shares only a weak word with the question is left out. A word is a class's
// own when it is among its everyday words or is a rare word of its name; a
// class is offered for an own word, or, when no class owns a word of the
// question, for sharing every one. A class that shares only some of the words
// stays out when a class sharing all of them owns those too, or when its
// score falls well below the best. So "étterem" offers restaurants, not the
// building trade whose list of buildings names restaurants. A single letter
// and the forms of a company's name ("kft") are not searched: "O'Brien kft"
// finds nothing.
namespace TeaorWordSearch {

enum class Refusal { None, Empty, NoWords, OnlyStopWords };
Refusal Check(const QString& question);
// The Hungarian message for a refused question; empty for None.
QString RefusalText(Refusal refusal);

// The best classes, at most limit, best first; empty when none matched or the
// question was refused. Throws DbError.
std::vector<TeaorWordHit> FindIn(Database& feteor, const QString& question, int limit,
                                 TeaorClassification classification = TeaorClassification::Teaor08);

// The search on the program's Feteor.mdb: a refused question and an engine
// failure are reported to the user and give nothing.
std::optional<std::vector<TeaorWordHit>> Find(
    AppContext& context, const QString& question, int limit,
    TeaorClassification classification = TeaorClassification::Teaor08);

// The same without a word to the user: for look-ups that try this search
// after another one failed. Nothing when refused or failed.
std::vector<TeaorWordHit> FindQuietly(
    AppContext& context, const QString& question, int limit,
    TeaorClassification classification = TeaorClassification::Teaor08);

}  // namespace TeaorWordSearch
