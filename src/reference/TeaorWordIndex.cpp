#include "reference/TeaorWordIndex.h"

#include "reference/TeaorWords.h"
#include "store/Database.h"
#include "store/Query.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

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
    if (!db.hasTable(QStringLiteral("TEAORKOZSZO"))) return words;
    Query query(db, QStringLiteral("SELECT KOD, SZAVAK FROM TEAORKOZSZO"));
    while (query.next()) {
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

}  // namespace

namespace TeaorWordIndex {

std::vector<Pointer> pointersOf(const QString& notBelongs) {
    static const QRegularExpression see(
        QStringLiteral("\\blásd\\b:?"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // "32.99", "71.1": a class or a group; "58" alone names a division.
    static const QRegularExpression code(QStringLiteral("\\b(\\d{2})\\.(\\d{1,2})\\b"));
    std::vector<Pointer> pointers;
    for (const QString& line : notBelongs.split(u'\n')) {
        const QString entry = line.trimmed();
        if (!entry.startsWith(u'-')) continue;
        const QRegularExpressionMatch seeMatch = see.match(entry);
        if (!seeMatch.hasMatch()) continue;
        Pointer pointer;
        QString text = entry.left(seeMatch.capturedStart()).mid(1).trimmed();
        while (text.endsWith(u',') || text.endsWith(u';')) text.chop(1);
        pointer.text = text.trimmed();
        auto codes = code.globalMatch(entry, seeMatch.capturedEnd());
        while (codes.hasNext()) {
            const QRegularExpressionMatch found = codes.next();
            const QString named = found.captured(1) + found.captured(2);
            if (named.size() == kClassCodeLength || named.size() == kGroupCodeLength)
                pointer.codes << named;
        }
        if (!pointer.text.isEmpty() && !pointer.codes.isEmpty()) pointers.push_back(pointer);
    }
    return pointers;
}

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

void fill(Database& db) {
    const std::vector<TeaorRow> rows = readRows(db);
    const QSet<QString> vocabulary = vocabularyOf(rows);
    const TeaorWords::KnownWord known = [&vocabulary](const QString& folded) {
        return vocabulary.contains(folded);
    };
    const QHash<QString, QStringList> pointed = pointedTexts(rows);
    const QHash<QString, QString> everyday = everydayWordsOf(db);
    const auto columnText = [&known](const QString& text) {
        return TeaorWords::indexText(text, known);
    };
    db.execute(QStringLiteral("DELETE FROM ") + kTable);
    const QString insert = QStringLiteral("INSERT INTO ") + kTable +
                           QStringLiteral(" (KOD, NEV, IDE, NEM) VALUES (?, ?, ?, ?)");
    for (const TeaorRow& row : rows) {
        if (row.code.size() != kClassCodeLength) continue;
        QString belongs = TeaorWords::descriptionBody(row.belongs);
        if (const auto words = everyday.find(row.code); words != everyday.end())
            belongs += u'\n' + *words;
        db.execute(insert, {row.code, columnText(row.name), columnText(belongs),
                            columnText(pointed.value(row.code).join(u'\n'))});
    }
    // One segment instead of the many the inserts left: fewer pages to read per search.
    db.execute(QStringLiteral("INSERT INTO ") + kTable + u'(' + kTable +
               QStringLiteral(") VALUES ('optimize')"));
}

}  // namespace TeaorWordIndex
