#include "reference/TeaorWords.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// A compound's first parts may be short ("adó", "gép", "víz"); its last part,
// the one a search finds by its beginning, must say more.
constexpr qsizetype kShortestHead = 3;
constexpr qsizetype kShortestTail = 4;
// Compounds of more than four parts do not occur; the limit keeps a long
// nonsense word from costing a search much.
constexpr int kDeepestSplit = 3;
// A last part may carry an ending of up to this many letters ("fejlesztési").
constexpr qsizetype kLongestEnding = 3;
// A question's word keeps at least this many letters when its ending goes.
constexpr qsizetype kShortestStem = 4;

const QSet<QString>& stopWords() {
    // Articles, conjunctions, abbreviations and the words of the headings: they
    // occur everywhere and say nothing of what a company does; nor do the forms
    // of a company that a clerk types with its name.
    static const QSet<QString> words{
        QStringLiteral("a"), QStringLiteral("az"), QStringLiteral("egy"), QStringLiteral("es"),
        QStringLiteral("s"), QStringLiteral("vagy"), QStringLiteral("is"), QStringLiteral("meg"),
        QStringLiteral("mint"), QStringLiteral("ha"), QStringLiteral("de"), QStringLiteral("pl"),
        QStringLiteral("stb"), QStringLiteral("ill"), QStringLiteral("illetve"),
        QStringLiteral("valamint"), QStringLiteral("ebbe"), QStringLiteral("ez"),
        QStringLiteral("ezt"), QStringLiteral("ezek"), QStringLiteral("amely"),
        QStringLiteral("amelyek"), QStringLiteral("ami"), QStringLiteral("amik"),
        QStringLiteral("azaz"), QStringLiteral("nem"), QStringLiteral("sem"), QStringLiteral("mas"),
        QStringLiteral("lasd"), QStringLiteral("kiveve"), QStringLiteral("tartozik"),
        QStringLiteral("tartoznak"), QStringLiteral("szakagazat"), QStringLiteral("szakagazatba"),
        QStringLiteral("idetartozik"), QStringLiteral("magyar"), QStringLiteral("kiegeszites"),
        // The forms of a company's name, and what clerks call any company,
        // never its trade.
        QStringLiteral("kft"), QStringLiteral("bt"), QStringLiteral("zrt"), QStringLiteral("nyrt"),
        QStringLiteral("kkt"), QStringLiteral("rt"), QStringLiteral("ceg"),
        QStringLiteral("vallalkozo"), QStringLiteral("vallalkozas")};
    return words;
}

// The verbal prefixes that stand before an activity word, longest first.
const QStringList& verbalPrefixes() {
    static const QStringList prefixes{
        QStringLiteral("keresztul"), QStringLiteral("vissza"), QStringLiteral("ossze"),
        QStringLiteral("hozza"),     QStringLiteral("vegig"),  QStringLiteral("ujra"),
        QStringLiteral("fole"),      QStringLiteral("szet"),   QStringLiteral("ala"),
        QStringLiteral("fel"),       QStringLiteral("meg"),    QStringLiteral("tul"),
        QStringLiteral("at"),        QStringLiteral("be"),     QStringLiteral("el"),
        QStringLiteral("ki"),        QStringLiteral("le"),     QStringLiteral("ra")};
    return prefixes;
}

// Case and possessive endings and plurals, longest first. Derivations such as
// "-ás", "-és", "-ság" stay: "könyvelés" is a word of its own.
const QStringList& endings() {
    static const QStringList list{
        QStringLiteral("ainak"), QStringLiteral("einek"), QStringLiteral("aban"),
        QStringLiteral("eben"),  QStringLiteral("abol"),  QStringLiteral("ebol"),
        QStringLiteral("anak"),  QStringLiteral("enek"),  QStringLiteral("aval"),
        QStringLiteral("evel"),  QStringLiteral("ahoz"),  QStringLiteral("ehez"),
        QStringLiteral("kent"),  QStringLiteral("ara"),   QStringLiteral("ere"),
        QStringLiteral("ait"),   QStringLiteral("eit"),   QStringLiteral("jat"),
        QStringLiteral("jet"),   QStringLiteral("ban"),   QStringLiteral("ben"),
        QStringLiteral("bol"),   QStringLiteral("rol"),   QStringLiteral("tol"),
        QStringLiteral("hoz"),   QStringLiteral("hez"),   QStringLiteral("val"),
        QStringLiteral("vel"),   QStringLiteral("nak"),   QStringLiteral("nek"),
        QStringLiteral("ert"),   QStringLiteral("ba"),    QStringLiteral("be"),
        QStringLiteral("ra"),    QStringLiteral("re"),    QStringLiteral("on"),
        QStringLiteral("en"),    QStringLiteral("ot"),    QStringLiteral("at"),
        QStringLiteral("et"),    QStringLiteral("ok"),    QStringLiteral("ek"),
        QStringLiteral("ak"),    QStringLiteral("ai"),    QStringLiteral("ei"),
        QStringLiteral("ja"),    QStringLiteral("je"),    QStringLiteral("i"),
        QStringLiteral("a"),     QStringLiteral("e"),     QStringLiteral("t"),
        QStringLiteral("k")};
    return list;
}

bool isNumber(const QString& word) {
    for (const QChar c : word)
        if (!c.isDigit()) return false;
    return true;
}

// A known word, or a known word followed by a short ending.
bool isWordLike(const QString& rest, const TeaorWords::KnownWord& known) {
    if (known(rest)) return true;
    const qsizetype shortest = std::max(kShortestTail, rest.size() - kLongestEnding);
    for (qsizetype length = rest.size() - 1; length >= shortest; --length)
        if (known(rest.left(length))) return true;
    return false;
}

QStringList splitCompound(const QString& word, const TeaorWords::KnownWord& known, int depth) {
    if (depth > kDeepestSplit || word.size() < kShortestHead + kShortestTail) return {};
    // The longest first part first: "szoftverfejlesztes" is "szoftver" and
    // "fejlesztes", not "szoft" and something.
    for (qsizetype split = word.size() - kShortestTail; split >= kShortestHead; --split) {
        const QString head = word.left(split);
        if (TeaorWords::isStopWord(head) || !known(head)) continue;
        const QString rest = word.mid(split);
        QStringList parts = splitCompound(rest, known, depth + 1);
        if (!parts.isEmpty()) {
            parts.prepend(head);
            return parts;
        }
        if (isWordLike(rest, known)) return {head, rest};
    }
    return {};
}

}  // namespace

namespace TeaorWords {

QString fold(const QString& word) {
    const QString decomposed = word.toLower().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) folded += c;
    return folded;
}

QStringList rawWords(const QString& text) {
    QStringList words;
    QString word;
    for (const QChar c : text) {
        // The break mark sits inside a name, sometimes inside a word.
        if (c == u'_') continue;
        if (c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty()) words << word;
    return words;
}

bool isStopWord(const QString& folded) {
    return stopWords().contains(folded);
}

QString descriptionBody(const QString& text) {
    static const QRegularExpression heading(
        QStringLiteral("^(Ebbe|Nem ebbe|Nem tartozik|Ez a szakágazat).*:$"));
    QStringList kept;
    for (const QString& line : text.split(u'\n'))
        if (!heading.match(line.trimmed()).hasMatch()) kept << line;
    return kept.join(u'\n');
}

QStringList compoundParts(const QString& folded, const KnownWord& known) {
    return splitCompound(folded, known, 0);
}

QStringList tails(const QString& word, const KnownWord& known) {
    const QString folded = fold(word);
    // The tails keep the word's own letters where folding kept its length,
    // which it does for every Hungarian letter.
    const QString source = folded.size() == word.size() ? word.toLower() : folded;
    QStringList found;
    const QStringList parts = compoundParts(folded, known);
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        start += parts.at(i).size();
        found << source.mid(start);
    }
    for (const QString& prefix : verbalPrefixes()) {
        if (!folded.startsWith(prefix)) continue;
        const QString rest = folded.mid(prefix.size());
        if (rest.size() >= kShortestTail && isWordLike(rest, known)) {
            const QString tail = source.mid(prefix.size());
            if (!found.contains(tail)) found << tail;
        }
        break;
    }
    return found;
}

QString indexText(const QString& text, const KnownWord& known) {
    QStringList tokens;
    for (const QString& word : rawWords(text)) {
        const QString folded = fold(word);
        if (isNumber(folded) || isStopWord(folded)) continue;
        const QStringList wordTails = tails(word, known);
        // unicode61 takes the brackets for separators, a reader for what they are.
        tokens << (wordTails.isEmpty() ? word
                                       : word + QStringLiteral(" (") + wordTails.join(u' ') + u')');
    }
    return tokens.join(u' ');
}

QString withoutEnding(const QString& folded) {
    for (const QString& ending : endings())
        if (folded.endsWith(ending) && folded.size() - ending.size() >= kShortestStem)
            return folded.left(folded.size() - ending.size());
    return folded;
}

}  // namespace TeaorWords
