/*
 * Builds the FTS5 word index of a TEÁOR classification from the TEÁOR 08 tables of the open file.
 * fill reads every TEAOR row once. From those rows it derives the everyday words per class, what
 * other classes' "does not belong" entries send to each class, and a vocabulary of known words.
 * texts08 or texts25 turn these into one ClassTexts per class. The lines of each column are joined
 * and passed through TeaorWords::indexText, with the vocabulary as the test for compound parts.
 */
#include "reference/TeaorWordIndex.h"

#include "reference/TeaorWords.h"
#include "store/Database.h"
#include "store/Query.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

// A class code has four characters and a group code three; only four-character codes become rows
// of the index.
constexpr qsizetype kClassCodeLength = 4;
constexpr qsizetype kGroupCodeLength = 3;
// Words shorter than this are too short to be taken for the part of a compound.
constexpr qsizetype kShortestKnownWord = 3;

struct TeaorRow {
    QString code;
    QString name;
    QString belongs;
    QString notBelongs;
};

// Reads every row of TEAOR at all levels, in code order; the later steps pick out the
// four-character classes themselves.
std::vector<TeaorRow> readRows(Database& db) {
    Query query(db,
                QStringLiteral(
                    "SELECT KOD, Magyarázat, IDE_TARTOZIK, NEM_TARTOZIK FROM TEAOR ORDER BY KOD"));
    std::vector<TeaorRow> rows;
    while (query.next())
        rows.push_back({query.text(0), query.text(1), query.text(2), query.text(3)});
    return rows;
}

// The everyday words of each class, when the file has them.
QHash<QString, QString> everydayWordsOf(Database& db) {
    QHash<QString, QString> words;
    // Without this table, the KOZ column of every class keeps only what texts25 puts there from
    // split 08 classes.
    if (!db.hasTable(QStringLiteral("TEAORKOZSZO"))) return words;
    Query query(db, QStringLiteral("SELECT KOD, SZAVAK FROM TEAORKOZSZO"));
    while (query.next()) {
        // Codes are trimmed, and several rows with one code are joined by line breaks into one
        // text.
        QString& text = words[query.text(0).trimmed()];
        if (!text.isEmpty()) text += u'\n';
        text += query.text(1);
    }
    return words;
}

// Every word of the classification at all its levels: the parts a compound is
// split into must be words it uses itself.
QSet<QString> vocabularyOf(const std::vector<TeaorRow>& rows) {
    QSet<QString> words;
    const auto add = [&words](const QString& text) {
        for (const QString& word : TeaorWords::rawWords(text)) {
            const QString folded = TeaorWords::fold(word);
            if (folded.size() >= kShortestKnownWord && !TeaorWords::isStopWord(folded))
                words.insert(folded);
        }
    };
    for (const TeaorRow& row : rows) {
        add(row.name);
        add(TeaorWords::descriptionBody(row.belongs));
        add(TeaorWords::descriptionBody(row.notBelongs));
    }
    return words;
}

// What the "does not belong" texts of all classes send to each class.
QHash<QString, QStringList> pointedTexts(const std::vector<TeaorRow>& rows) {
    QStringList classes;
    for (const TeaorRow& row : rows)
        if (row.code.size() == kClassCodeLength) classes << row.code;
    QHash<QString, QStringList> texts;
    for (const TeaorRow& row : rows) {
        if (row.code.size() != kClassCodeLength) continue;
        for (const TeaorWordIndex::Pointer& pointer : TeaorWordIndex::pointersOf(row.notBelongs))
            for (const QString& named : pointer.codes)
                for (const QString& target : classes)
                    if (target.startsWith(named) && target != row.code)
                        texts[target] << pointer.text;
    }
    return texts;
}

// The 08 -> 25 key: the targets of each 08 class.
QHash<QString, QStringList> keyTargets(Database& db) {
    QHash<QString, QStringList> targets;
    // A 08 class with several rows in the key gets its targets in ascending order.
    Query key(db, QStringLiteral("SELECT REGI, UJ FROM TEAOR0825 ORDER BY REGI, UJ"));
    while (key.next()) targets[key.text(0)] << key.text(1);
    return targets;
}

// What an index row says of a class, column by column, before the word work.
struct ClassTexts {
    QString code;
    QString name;
    QStringList belongs;
    QStringList pointed;
    QStringList everyday;
};

// Blank texts add nothing, so no column gains an empty line; other texts are kept as given,
// untrimmed.
void appendText(QStringList& texts, const QString& text) {
    if (!text.trimmed().isEmpty()) texts << text;
}

// The TEÁOR 08 rows of the index, from the table TEAOR.
std::vector<ClassTexts> texts08(const std::vector<TeaorRow>& rows,
                                const QHash<QString, QString>& everyday,
                                const QHash<QString, QStringList>& pointed) {
    std::vector<ClassTexts> classes;
    for (const TeaorRow& row : rows) {
        if (row.code.size() != kClassCodeLength) continue;
        // IDE gets the contents and KOZ the everyday words; NEM comes ready from pointedTexts.
        ClassTexts texts{row.code, row.name, {}, pointed.value(row.code), {}};
        appendText(texts.belongs, TeaorWords::descriptionBody(row.belongs));
        appendText(texts.everyday, everyday.value(row.code));
        classes.push_back(texts);
    }
    return classes;
}

// The TEÁOR 25 rows of the index: its names, and what TEÁOR 08 says of the
// classes that convert to them (see TeaorWordIndex.h).
std::vector<ClassTexts> texts25(Database& db, const std::vector<TeaorRow>& rows08,
                                const QHash<QString, QString>& everyday,
                                const QHash<QString, QStringList>& pointed) {
    std::vector<ClassTexts> classes;
    // Maps a TEÁOR 25 code to its position in classes, so the key's targets can be found.
    QHash<QString, size_t> byCode;
    {
        Query names(db, QStringLiteral("SELECT KOD, Magyarázat FROM TEAOR25 ORDER BY KOD"));
        while (names.next()) {
            if (names.text(0).size() != kClassCodeLength) continue;
            byCode.insert(names.text(0), classes.size());
            classes.push_back({names.text(0), names.text(1), {}, {}, {}});
        }
    }
    const QHash<QString, QStringList> targets = keyTargets(db);
    for (const TeaorRow& row : rows08) {
        const QStringList rowTargets = targets.value(row.code);
        for (const QString& target : rowTargets) {
            const auto index = byCode.constFind(target);
            // A target without a four-character TEAOR25 row is skipped, but it still counts in
            // rowTargets, so its 08 class is treated as split.
            if (index == byCode.constEnd()) continue;
            ClassTexts& texts = classes[*index];
            // Example: a 08 class converting to one 25 class gives it its name, contents, everyday
            // words and pointed texts. A 08 class converting to two gives each of them its name
            // and everyday words in KOZ and its contents in NEM.
            if (rowTargets.size() == 1) {
                appendText(texts.belongs, row.name);
                appendText(texts.belongs, TeaorWords::descriptionBody(row.belongs));
                appendText(texts.everyday, everyday.value(row.code));
                texts.pointed << pointed.value(row.code);
            } else {
                // The name the company knew its activity by: a word of it says
                // the activity is among this class's, and the user chooses.
                appendText(texts.everyday, row.name);
                appendText(texts.everyday, everyday.value(row.code));
                // Its contents belong here only in part: the weakest column.
                appendText(texts.pointed, TeaorWords::descriptionBody(row.belongs));
            }
        }
    }
    return classes;
}

}  // namespace

namespace TeaorWordIndex {

Tables TablesOf(TeaorClassification classification) {
    // Any value other than Teaor25 gives the TEÁOR 08 tables.
    if (classification == TeaorClassification::Teaor25)
        return {kTable25, kVocabulary25, QStringLiteral("TEAOR25")};
    return {kTable, kVocabulary, QStringLiteral("TEAOR")};
}

std::vector<Pointer> pointersOf(const QString& notBelongs) {
    static const QRegularExpression see(
        QStringLiteral("\\blásd\\b:?"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // "32.99", "71.1": a class or a group; "58" alone names a division.
    static const QRegularExpression code(QStringLiteral("\\b(\\d{2})\\.(\\d{1,2})\\b"));
    std::vector<Pointer> pointers;
    // Only lines that, once trimmed, begin with "-" and contain the word "lásd" in any case are
    // entries.
    for (const QString& line : notBelongs.split(u'\n')) {
        const QString entry = line.trimmed();
        if (!entry.startsWith(u'-')) continue;
        const QRegularExpressionMatch seeMatch = see.match(entry);
        if (!seeMatch.hasMatch()) continue;
        Pointer pointer;
        // Example: "- a parókakészítés, lásd: 32.99" keeps "a parókakészítés" as the text, after
        // dropping the dash, the blanks and any trailing commas or semicolons.
        QString text = entry.left(seeMatch.capturedStart()).mid(1).trimmed();
        while (text.endsWith(u',') || text.endsWith(u';')) text.chop(1);
        pointer.text = text.trimmed();
        // Codes are read only after "lásd", so numbers before it are not taken; "32.99" gives
        // "3299" and "71.1" gives "711".
        auto codes = code.globalMatch(entry, seeMatch.capturedEnd());
        while (codes.hasNext()) {
            const QRegularExpressionMatch found = codes.next();
            const QString named = found.captured(1) + found.captured(2);
            if (named.size() == kClassCodeLength || named.size() == kGroupCodeLength)
                pointer.codes << named;
        }
        // An entry without text or without a code is dropped.
        if (!pointer.text.isEmpty() && !pointer.codes.isEmpty()) pointers.push_back(pointer);
    }
    return pointers;
}

// A blank ends a word; "(" starts tails that attach to the word before, and ")" ends them.
// Example: "fodrászat(fodrász) üzlet" gives fodrászat with the tail fodrász, then üzlet with none.
// A tail with no word before it becomes a word.
std::vector<StoredWord> storedWords(const QString& columnText) {
    std::vector<StoredWord> words;
    bool inTails = false;
    QString token;
    const auto endToken = [&] {
        if (token.isEmpty()) return;
        if (inTails && !words.empty())
            words.back().tails << token;
        else
            words.push_back({token, {}});
        token.clear();
    };
    for (const QChar c : columnText) {
        if (c == u'(' || c == u')') {
            endToken();
            inTails = c == u'(';
        } else if (c == u' ') {
            endToken();
        } else {
            token += c;
        }
    }
    endToken();
    return words;
}

void fill(Database& db, TeaorClassification classification) {
    const Tables tables = TablesOf(classification);
    // The TEÁOR 08 rows are read even for TEÁOR 25, whose texts come from them through the key.
    const std::vector<TeaorRow> rows = readRows(db);
    const QHash<QString, QString> everyday = everydayWordsOf(db);
    const QHash<QString, QStringList> pointed = pointedTexts(rows);
    const std::vector<ClassTexts> classes = classification == TeaorClassification::Teaor25
                                                ? texts25(db, rows, everyday, pointed)
                                                : texts08(rows, everyday, pointed);
    // The names of the classes built here join the vocabulary, so the TEÁOR 25 names also count as
    // known words for the compound split.
    QSet<QString> vocabulary = vocabularyOf(rows);
    for (const ClassTexts& texts : classes)
        for (const QString& word : TeaorWords::rawWords(texts.name)) {
            const QString folded = TeaorWords::fold(word);
            if (folded.size() >= kShortestKnownWord && !TeaorWords::isStopWord(folded))
                vocabulary.insert(folded);
        }
    const TeaorWords::KnownWord known = [&vocabulary](const QString& folded) {
        return vocabulary.contains(folded);
    };
    const auto columnText = [&known](const QStringList& texts) {
        return TeaorWords::indexText(texts.join(u'\n'), known);
    };
    // All old rows go before the new ones are inserted, so a class missing from classes leaves no
    // row behind.
    db.execute(QStringLiteral("DELETE FROM ") + tables.index);
    const QString insert = QStringLiteral("INSERT INTO ") + tables.index +
                           QStringLiteral(" (KOD, NEV, IDE, NEM, KOZ) VALUES (?, ?, ?, ?, ?)");
    // The columns are filled in order with the name, the contents, the pointed texts and the
    // everyday words; the lines of each list are joined before indexText.
    for (const ClassTexts& texts : classes)
        db.execute(insert, {texts.code, columnText({texts.name}), columnText(texts.belongs),
                            columnText(texts.pointed), columnText(texts.everyday)});
    // One segment instead of the many the inserts left: fewer pages to read per search.
    db.execute(QStringLiteral("INSERT INTO ") + tables.index + u'(' + tables.index +
               QStringLiteral(") VALUES ('optimize')"));
}

}  // namespace TeaorWordIndex
