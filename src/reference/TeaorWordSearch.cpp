#include "reference/TeaorWordSearch.h"

#include "core/AppContext.h"
#include "reference/TeaorWordIndex.h"
#include "reference/TeaorWords.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

const QString kExample = QStringLiteral(
    "Írja be szavakkal, mivel foglalkozik a cég (például: fodrászat, "
    "szoftverfejlesztés)!");

// The score of a class for one word of the question: this much for matching
// it at all, the rest by how well against the best class for that word.
constexpr double kMatchedAtAll = 0.3;
// A word of a class's name says what the class is about when it is at least
// this rare (the idf of a word found in about one class of twenty); common
// words of names, "gyártása", "készítése", "egyéb", do not.
constexpr double kRareWord = 3.0;
// A class that shares only some words of the question is offered beside the
// best class only when it shares this much of the best one's score: one
// activity of two asked for, not a common word beside the one that matters.
constexpr double kPartialShare = 0.6;
// Longer "words" are not split into parts; nobody types such a compound.
constexpr qsizetype kLongestSplitWord = 40;
constexpr qsizetype kShortestPart = 3;
// A compound's last part is searched by a shorter beginning, so that its own
// endings do not hide it ("fejlesztés" as "fejlesz…" finds "fejlesztése").
constexpr qsizetype kPartEnding = 3;
constexpr qsizetype kShortestPrefix = 4;
// A short piece begins some word of the texts by chance ("eles" begins
// "élesztő"); only a longer last part is taken for the beginning of a word.
constexpr qsizetype kShortestBegunPart = 6;
// The bm25 weights of the index's columns KOD, NEV, IDE, NEM, KOZ: a word of
// the name counts most, then an everyday word of the class, one that another
// class sends here least.
const QString kColumnWeights = QStringLiteral("0.0, 5.0, 2.0, 1.0, 4.0");
// The columns where a word is the class's own.
const QString kNameColumn = QStringLiteral("NEV");
const QString kEverydayColumn = QStringLiteral("KOZ");

// One word of the question as the index is asked for it: any of the
// alternatives, each of whose tokens must begin a word of the class.
struct SearchedWord {
    QList<QStringList> alternatives;

    QStringList tokens() const {
        QStringList all;
        for (const QStringList& alternative : alternatives) all << alternative;
        return all;
    }
};

QString quotedPrefix(const QString& token) {
    QString quoted = token;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + QStringLiteral("\"*");
}

// The FTS5 expression of a searched word, made only of quoted prefix tokens.
QString expressionOf(const SearchedWord& searched) {
    QStringList alternatives;
    for (const QStringList& tokens : searched.alternatives) {
        QStringList quoted;
        for (const QString& token : tokens) quoted << quotedPrefix(token);
        alternatives << u'(' + quoted.join(QStringLiteral(" AND ")) + u')';
    }
    return alternatives.join(QStringLiteral(" OR "));
}

// The folded words of the question that carry meaning, each once.
QStringList questionWords(const QString& question) {
    QStringList words;
    for (const QString& raw : TeaorWords::rawWords(question)) {
        const QString folded = TeaorWords::fold(raw);
        // A letter alone ("O'Brien", "B. Kovács") names nothing a company does.
        if (folded.size() < 2) continue;
        if (!TeaorWords::isStopWord(folded) && !words.contains(folded)) words << folded;
    }
    return words;
}

// The pieces of the question's words that the index knows as words, asked in
// one statement: the compound split needs them, and only them. A compound's
// last part may also be the beginning of a word the index knows: the
// question says "felújítás" where the texts say "felújítása".
QSet<QString> knownPieces(Database& db, const QString& vocabulary, const QStringList& words) {
    QSet<QString> pieces;
    for (const QString& word : words) {
        if (word.size() > kLongestSplitWord) continue;
        for (qsizetype start = 0; start + kShortestPart <= word.size(); ++start)
            for (qsizetype length = kShortestPart; start + length <= word.size(); ++length)
                pieces.insert(word.mid(start, length));
    }
    QSet<QString> known;
    if (pieces.isEmpty()) return known;
    QStringList placeholders;
    QVariantList params;
    for (const QString& piece : pieces) {
        placeholders << QStringLiteral("?");
        params << piece;
    }
    Query exact(db,
                QStringLiteral("SELECT term FROM ") + vocabulary +
                    QStringLiteral(" WHERE term IN (") + placeholders.join(u',') + u')',
                params);
    while (exact.next()) known.insert(exact.text(0));
    // A last part follows a known piece; only those are worth asking about.
    QSet<QString> lastParts;
    for (const QString& word : words) {
        if (word.size() > kLongestSplitWord) continue;
        for (qsizetype start = kShortestPart; word.size() - start >= kShortestBegunPart; ++start) {
            for (qsizetype from = 0; from + kShortestPart <= start; ++from) {
                if (known.contains(word.mid(from, start - from))) {
                    lastParts.insert(word.mid(start));
                    break;
                }
            }
        }
    }
    // The engine's vocabulary is in byte order, so the words that begin with a
    // piece lie between it and the piece followed by the highest character.
    const QString beyond(QChar(0xFFFF));
    for (const QString& part : lastParts) {
        if (known.contains(part)) continue;
        Query begun(db,
                    QStringLiteral("SELECT term FROM ") + vocabulary +
                        QStringLiteral(" WHERE term >= ? AND term <= ? LIMIT 1"),
                    {part, part + beyond});
        if (begun.next()) known.insert(part);
    }
    return known;
}

// How one class matched one searched word.
struct WordMatch {
    int searched = 0;  // the searched word
    // The word is what the class is about: an everyday word of the class, or a
    // rare word of its name.
    bool own = false;
};

struct RowScore {
    double score = 0;
    std::vector<WordMatch> matches;
};

class Ranking {
  public:
    Ranking(Database& db, const TeaorWordIndex::Tables& tables, int rowCount)
        : db_(db), tables_(tables), rowCount_(rowCount) {}

    // Runs a searched word; false when it matched no class.
    bool add(const SearchedWord& searched) {
        const QString expression = expressionOf(searched);
        Query query(db_,
                    QStringLiteral("SELECT rowid, bm25(%1, %2) FROM %1 WHERE %1 MATCH ?")
                        .arg(tables_.index, kColumnWeights),
                    {expression});
        std::vector<std::pair<qint64, double>> found;
        double best = 0;
        while (query.next()) {
            // bm25 is the lower the better, and below zero.
            const double strength = -query.real(1);
            found.emplace_back(query.number(0), strength);
            best = std::max(best, strength);
        }
        if (found.empty()) return false;
        const double matching = static_cast<double>(found.size());
        const double rarity = std::log((rowCount_ - matching + 0.5) / (matching + 0.5) + 1.0);
        QSet<qint64> own = rowsMatching(kEverydayColumn, expression);
        if (rarity >= kRareWord) own.unite(rowsMatching(kNameColumn, expression));
        const int index = static_cast<int>(searchedWords_.size());
        searchedWords_.push_back(searched);
        owned_.push_back(!own.isEmpty());
        for (const auto& [row, strength] : found) {
            RowScore& score = rows_[row];
            const double relative = best > 0 ? strength / best : 1.0;
            score.score += rarity * (kMatchedAtAll + (1.0 - kMatchedAtAll) * relative);
            score.matches.push_back({index, own.contains(row)});
        }
        return true;
    }

    std::vector<TeaorWordHit> best(int limit) {
        std::vector<std::pair<qint64, RowScore>> ranked;
        ranked.reserve(static_cast<size_t>(rows_.size()));
        for (auto row = rows_.cbegin(); row != rows_.cend(); ++row)
            ranked.emplace_back(row.key(), row.value());
        // Rows were written in code order: equal scores keep it.
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            if (a.second.score != b.second.score) return a.second.score > b.second.score;
            return a.first < b.first;
        });
        dropWeak(ranked);
        if (static_cast<int>(ranked.size()) > limit) ranked.resize(static_cast<size_t>(limit));
        if (ranked.empty()) return {};
        // The texts of all the best rows in one statement, the name from the classes' table.
        QStringList placeholders;
        QVariantList rowIds;
        for (const auto& entry : ranked) {
            placeholders << QStringLiteral("?");
            rowIds << entry.first;
        }
        Query stored(
            db_,
            QStringLiteral("SELECT t.rowid, t.KOD, t.NEV, t.KOZ, t.IDE, t.NEM, c.Magyarázat "
                           "FROM %1 AS t LEFT JOIN %2 AS c ON c.KOD = t.KOD WHERE "
                           "t.rowid IN (")
                    .arg(tables_.index, tables_.classes) +
                placeholders.join(u',') + u')',
            rowIds);
        QHash<qint64, TeaorWordHit> hitsByRow;
        QHash<qint64, QStringList> prefixesByRow;
        for (const auto& [row, score] : ranked) {
            QStringList prefixes;
            for (const WordMatch& match : score.matches)
                prefixes << searchedWords_.at(static_cast<size_t>(match.searched)).tokens();
            TeaorWordHit hit;
            hit.score = score.score;
            hitsByRow.insert(row, hit);
            prefixesByRow.insert(row, prefixes);
        }
        while (stored.next()) {
            const qint64 row = stored.number(0);
            auto found = hitsByRow.find(row);
            if (found == hitsByRow.end()) continue;
            const QStringList prefixes = prefixesByRow.value(row);
            found->code = stored.text(1);
            found->matched =
                matchedWords({stored.text(2), stored.text(3), stored.text(4)}, prefixes);
            found->pointedFrom = matchedWords({stored.text(5)}, prefixes);
            found->name = stored.text(6);
        }
        std::vector<TeaorWordHit> hits;
        for (const auto& entry : ranked) hits.push_back(hitsByRow.value(entry.first));
        return hits;
    }

  private:
    // The rows where the whole expression matches within one column: a
    // compound's parts count only when they stand together there.
    QSet<qint64> rowsMatching(const QString& column, const QString& expression) {
        Query query(db_, QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(tables_.index),
                    {column + QStringLiteral(" : (") + expression + u')'});
        QSet<qint64> rows;
        while (query.next()) rows.insert(query.number(0));
        return rows;
    }

    // Which classes are offered. A class that shares every word of the
    // question is offered when one of them is its own word (what the class is
    // about: an everyday word of it, a rare word of its name), or when no
    // class owns any of them. A class that shares only some of the words is
    // offered for an own word that no class sharing them all owns as well,
    // and only when its score comes near the best offered.
    // What remains is weak: a word of a description that is another class's
    // own ("étterem" in the list of buildings of Building construction), or
    // one word of several that the best class says too ("iroda" of office
    // machines, asked with "ügyvédi"; "műhely" of the film studio, asked with
    // "autószerelő").
    void dropWeak(std::vector<std::pair<qint64, RowScore>>& ranked) const {
        const size_t words = searchedWords_.size();
        std::vector<bool> ownedByFull(words, false);
        for (const auto& entry : ranked) {
            if (entry.second.matches.size() != words) continue;
            for (const WordMatch& match : entry.second.matches)
                if (match.own) ownedByFull[static_cast<size_t>(match.searched)] = true;
        }
        std::erase_if(ranked, [&](const auto& entry) {
            const RowScore& row = entry.second;
            const bool full = row.matches.size() == words;
            bool othersOwn = false;
            for (const WordMatch& match : row.matches) {
                const auto word = static_cast<size_t>(match.searched);
                if (match.own && (full || !ownedByFull[word])) return false;
                othersOwn = othersOwn || owned_[word];
            }
            return !full || othersOwn;
        });
        // In order of score: the first left is the best offered.
        if (ranked.empty()) return;
        const double best = ranked.front().second.score;
        std::erase_if(ranked, [&](const auto& entry) {
            return entry.second.matches.size() != words &&
                   entry.second.score < kPartialShare * best;
        });
    }

    // The words, as written, that the prefixes begin, or that hold a tail
    // the prefixes begin; each once.
    static QStringList matchedWords(const QStringList& columns, const QStringList& prefixes) {
        QStringList words;
        QSet<QString> seen;
        const auto begins = [&prefixes](const QString& folded) {
            return std::any_of(prefixes.begin(), prefixes.end(),
                               [&folded](const QString& p) { return folded.startsWith(p); });
        };
        for (const QString& column : columns) {
            const std::vector<TeaorWordIndex::StoredWord> stored =
                TeaorWordIndex::storedWords(column);
            // Folding a whole column at once is much cheaper than word by word,
            // and folding keeps the blanks and brackets, so the words pair up.
            std::vector<TeaorWordIndex::StoredWord> folded =
                TeaorWordIndex::storedWords(TeaorWords::fold(column));
            if (folded.size() != stored.size()) {
                folded = stored;
                for (TeaorWordIndex::StoredWord& word : folded) {
                    word.word = TeaorWords::fold(word.word);
                    for (QString& tail : word.tails) tail = TeaorWords::fold(tail);
                }
            }
            for (size_t i = 0; i < stored.size(); ++i) {
                const bool matches =
                    begins(folded[i].word) ||
                    std::any_of(folded[i].tails.begin(), folded[i].tails.end(), begins);
                if (matches && !seen.contains(folded[i].word)) {
                    seen.insert(folded[i].word);
                    words << stored[i].word;
                }
            }
        }
        return words;
    }

    Database& db_;
    TeaorWordIndex::Tables tables_;
    double rowCount_;
    std::vector<SearchedWord> searchedWords_;
    // Per searched word: whether some class owns it.
    std::vector<bool> owned_;
    QHash<qint64, RowScore> rows_;
};

// Searches one word of the question, and its parts or a shorter beginning
// when the word as a whole finds nothing.
void searchWord(Ranking& ranking, const QString& word, const TeaorWords::KnownWord& known) {
    SearchedWord whole;
    whole.alternatives << QStringList{word};
    const QString stem = TeaorWords::withoutEnding(word);
    if (stem != word) whole.alternatives << QStringList{stem};
    QStringList parts;
    if (word.size() <= kLongestSplitWord) parts = TeaorWords::compoundParts(word, known);
    if (parts.size() > 1) {
        QStringList together = parts;
        QString& last = together.last();
        last = last.left(std::max(kShortestPrefix, last.size() - kPartEnding));
        whole.alternatives << together;
    }
    if (ranking.add(whole)) return;
    if (parts.size() > 1) {
        for (const QString& part : parts) ranking.add(SearchedWord{{QStringList{part}}});
        return;
    }
    const QString shorter = word.left(std::max(kShortestPrefix, word.size() - kPartEnding));
    if (shorter.size() < word.size()) ranking.add(SearchedWord{{QStringList{shorter}}});
}

int rowCount(Database& db, const QString& index) {
    Query query(db, QStringLiteral("SELECT count(*) FROM ") + index);
    return query.next() ? static_cast<int>(query.number(0)) : 0;
}

}  // namespace

QString MatchedWordsText(const TeaorWordHit& hit) {
    QString text = hit.matched.join(QStringLiteral(", "));
    if (!hit.pointedFrom.isEmpty()) {
        if (!text.isEmpty()) text += QStringLiteral("; ");
        text += QStringLiteral("utalás: ") + hit.pointedFrom.join(QStringLiteral(", "));
    }
    return text;
}

namespace TeaorWordSearch {

Refusal Check(const QString& question) {
    if (question.trimmed().isEmpty()) return Refusal::Empty;
    const QStringList words = TeaorWords::rawWords(question);
    if (words.isEmpty()) return Refusal::NoWords;
    if (questionWords(question).isEmpty()) return Refusal::OnlyStopWords;
    return Refusal::None;
}

QString RefusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::None:
            return {};
        case Refusal::Empty:
            return QStringLiteral("Nincs mit keresni. ") + kExample;
        case Refusal::NoWords:
            return QStringLiteral("A keresett szövegben nincs egyetlen szó sem, csak írásjelek. ") +
                   kExample;
        case Refusal::OnlyStopWords:
            return QStringLiteral(
                       "A keresett szöveg csak névelőkből és kötőszavakból áll (például „a”, "
                       "„és”, „vagy”), ezekre nem lehet keresni. ") +
                   kExample;
    }
    return {};
}

std::vector<TeaorWordHit> FindIn(Database& feteor, const QString& question, int limit,
                                 TeaorClassification classification) {
    if (Check(question) != Refusal::None || limit < 1) return {};
    const TeaorWordIndex::Tables tables = TeaorWordIndex::TablesOf(classification);
    const QStringList words = questionWords(question);
    const QSet<QString> pieces = knownPieces(feteor, tables.vocabulary, words);
    const TeaorWords::KnownWord known = [&pieces](const QString& folded) {
        return pieces.contains(folded);
    };
    Ranking ranking(feteor, tables, rowCount(feteor, tables.index));
    for (const QString& word : words) searchWord(ranking, word, known);
    return ranking.best(limit);
}

std::optional<std::vector<TeaorWordHit>> Find(AppContext& context, const QString& question,
                                              int limit, TeaorClassification classification) {
    const Refusal refusal = Check(question);
    if (refusal != Refusal::None) {
        context.messages().show(RefusalText(refusal), Messages::warningTitle(),
                                Msg::Icon::Exclamation, true);
        return std::nullopt;
    }
    try {
        const BusyScope busy(context.busyIndicator());
        Database db = openDataFile(context, context.paths().feteorDb());
        return FindIn(db, question, limit, classification);
    } catch (const DbError& error) {
        context.messages().error(
            QStringLiteral("A keresés nem sikerült!") + EngineReasonLine(error.text()),
            Messages::warningTitle(), true);
        return std::nullopt;
    }
}

std::vector<TeaorWordHit> FindQuietly(AppContext& context, const QString& question, int limit,
                                      TeaorClassification classification) {
    if (Check(question) != Refusal::None) return {};
    try {
        const BusyScope busy(context.busyIndicator());
        Database db = openDataFile(context, context.paths().feteorDb());
        return FindIn(db, question, limit, classification);
    } catch (const DbError&) {
        // The look-up that tried this search has its own answer for nothing found.
        return {};
    }
}

}  // namespace TeaorWordSearch
