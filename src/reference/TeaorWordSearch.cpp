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

const QString kTitle = QStringLiteral("Figyelem");
const QString kExample = QStringLiteral(
    "Írja be szavakkal, mivel foglalkozik a cég (például: fodrászat, "
    "szoftverfejlesztés)!");

// The score of a class for one word of the question: this much for matching
// it at all, the rest by how well against the best class for that word.
constexpr double kMatchedAtAll = 0.3;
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
// The bm25 weights of the index's columns KOD, NEV, IDE, NEM: a word of the
// name counts most, one that another class sends here least.
const QString kColumnWeights = QStringLiteral("0.0, 5.0, 2.0, 1.0");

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
        if (!TeaorWords::isStopWord(folded) && !words.contains(folded)) words << folded;
    }
    return words;
}

// The pieces of the question's words that the index knows as words, asked in
// one statement: the compound split needs them, and only them. A compound's
// last part may also be the beginning of a word the index knows: the
// question says "felújítás" where the texts say "felújítása".
QSet<QString> knownPieces(Database& db, const QStringList& words) {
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
                QStringLiteral("SELECT term FROM ") + TeaorWordIndex::kVocabulary +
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
                    QStringLiteral("SELECT term FROM ") + TeaorWordIndex::kVocabulary +
                        QStringLiteral(" WHERE term >= ? AND term <= ? LIMIT 1"),
                    {part, part + beyond});
        if (begun.next()) known.insert(part);
    }
    return known;
}

struct RowScore {
    double score = 0;
    QList<int> searchedWords;  // the searched words that matched the row
};

class Ranking {
  public:
    Ranking(Database& db, int rowCount) : db_(db), rowCount_(rowCount) {}

    // Runs a searched word; false when it matched no class.
    bool add(const SearchedWord& searched) {
        Query query(db_,
                    QStringLiteral("SELECT rowid, bm25(") + TeaorWordIndex::kTable +
                        QStringLiteral(", ") + kColumnWeights + QStringLiteral(") FROM ") +
                        TeaorWordIndex::kTable + QStringLiteral(" WHERE ") +
                        TeaorWordIndex::kTable + QStringLiteral(" MATCH ?"),
                    {expressionOf(searched)});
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
        const int index = static_cast<int>(searchedWords_.size());
        searchedWords_.push_back(searched);
        for (const auto& [row, strength] : found) {
            RowScore& score = rows_[row];
            const double relative = best > 0 ? strength / best : 1.0;
            score.score += rarity * (kMatchedAtAll + (1.0 - kMatchedAtAll) * relative);
            score.searchedWords << index;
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
        if (static_cast<int>(ranked.size()) > limit) ranked.resize(static_cast<size_t>(limit));
        if (ranked.empty()) return {};
        // The texts of all the best rows in one statement, the name from TEAOR.
        QStringList placeholders;
        QVariantList rowIds;
        for (const auto& entry : ranked) {
            placeholders << QStringLiteral("?");
            rowIds << entry.first;
        }
        Query stored(db_,
                     QStringLiteral("SELECT t.rowid, t.KOD, t.NEV, t.IDE, t.NEM, TEAOR.Magyarázat "
                                    "FROM ") +
                         TeaorWordIndex::kTable +
                         QStringLiteral(" AS t LEFT JOIN TEAOR ON TEAOR.KOD = t.KOD WHERE "
                                        "t.rowid IN (") +
                         placeholders.join(u',') + u')',
                     rowIds);
        QHash<qint64, TeaorWordHit> hitsByRow;
        QHash<qint64, QStringList> prefixesByRow;
        for (const auto& [row, score] : ranked) {
            QStringList prefixes;
            for (const int searched : score.searchedWords)
                prefixes << searchedWords_.at(searched).tokens();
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
            found->matched = matchedWords({stored.text(2), stored.text(3)}, prefixes);
            found->pointedFrom = matchedWords({stored.text(4)}, prefixes);
            found->name = stored.text(5);
        }
        std::vector<TeaorWordHit> hits;
        for (const auto& entry : ranked) hits.push_back(hitsByRow.value(entry.first));
        return hits;
    }

  private:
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
    double rowCount_;
    std::vector<SearchedWord> searchedWords_;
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

int rowCount(Database& db) {
    Query query(db, QStringLiteral("SELECT count(*) FROM ") + TeaorWordIndex::kTable);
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

std::vector<TeaorWordHit> FindIn(Database& feteor, const QString& question, int limit) {
    if (Check(question) != Refusal::None || limit < 1) return {};
    const QStringList words = questionWords(question);
    const QSet<QString> pieces = knownPieces(feteor, words);
    const TeaorWords::KnownWord known = [&pieces](const QString& folded) {
        return pieces.contains(folded);
    };
    Ranking ranking(feteor, rowCount(feteor));
    for (const QString& word : words) searchWord(ranking, word, known);
    return ranking.best(limit);
}

std::optional<std::vector<TeaorWordHit>> Find(AppContext& context, const QString& question,
                                              int limit) {
    const Refusal refusal = Check(question);
    if (refusal != Refusal::None) {
        context.messages().show(RefusalText(refusal), kTitle, Msg::Icon::Exclamation, true);
        return std::nullopt;
    }
    try {
        const BusyScope busy(context.busyIndicator());
        Database db = openDataFile(context, context.paths().feteorDb());
        return FindIn(db, question, limit);
    } catch (const DbError& error) {
        context.messages().error(
            QStringLiteral("A keresés nem sikerült!") + EngineReasonLine(error.text()), kTitle,
            true);
        return std::nullopt;
    }
}

std::vector<TeaorWordHit> FindQuietly(AppContext& context, const QString& question, int limit) {
    if (Check(question) != Refusal::None) return {};
    try {
        const BusyScope busy(context.busyIndicator());
        Database db = openDataFile(context, context.paths().feteorDb());
        return FindIn(db, question, limit);
    } catch (const DbError&) {
        // The look-up that tried this search has its own answer for nothing found.
        return {};
    }
}

}  // namespace TeaorWordSearch
