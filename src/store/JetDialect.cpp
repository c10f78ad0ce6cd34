#include "store/JetDialect.h"

#include <QStringList>
#include <vector>

namespace JetDialect {
namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Copies a quoted run ('text', "name" or [name]) starting at i, returns the index after it.
qsizetype copyQuoted(const QString& sql, qsizetype i, QString& out) {
    const QChar open = sql[i];
    const QChar close = open == u'[' ? QChar(u']') : open;
    out += open;
    ++i;
    while (i < sql.size()) {
        out += sql[i];
        if (sql[i] == close) {
            // A doubled quote inside a literal stands for the quote itself.
            if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close) {
                out += sql[i + 1];
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

bool startsCreateTable(const QString& sql) {
    const QStringList words = sql.left(64).simplified().split(u' ');
    return words.size() >= 2 &&
           words[0].compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0 &&
           words[1].compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0;
}

// After a text type in CREATE TABLE: skip an optional "(n)" and add the collation
// unless the statement names one itself.
qsizetype finishTextType(const QString& sql, qsizetype i, QString& out) {
    qsizetype j = i;
    while (j < sql.size() && sql[j].isSpace()) ++j;
    if (j < sql.size() && sql[j] == u'(') {
        const qsizetype close = sql.indexOf(u')', j);
        if (close > 0) {
            out += sql.mid(i, close + 1 - i);
            i = close + 1;
            j = i;
            while (j < sql.size() && sql[j].isSpace()) ++j;
        }
    }
    if (sql.mid(j, 7).compare(QStringLiteral("COLLATE"), Qt::CaseInsensitive) != 0)
        out += QStringLiteral(" COLLATE NOCASE");
    return i;
}

}  // namespace

QString toSqlite(const QString& jetSql) {
    const bool createTable = startsCreateTable(jetSql);
    QString out;
    out.reserve(jetSql.size() + 16);
    qsizetype i = 0;
    while (i < jetSql.size()) {
        const QChar c = jetSql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            i = copyQuoted(jetSql, i, out);
        } else if (c == u'&') {
            out += QStringLiteral("||");
            ++i;
        } else if (isWordChar(c)) {
            qsizetype end = i;
            while (end < jetSql.size() && isWordChar(jetSql[end])) ++end;
            const QString word = jetSql.mid(i, end - i);
            const QString upper = word.toUpper();
            const bool standalone = i == 0 || !isWordChar(jetSql[i - 1]);
            if (standalone && upper == QLatin1String("TRUE")) {
                out += QStringLiteral("-1");
            } else if (standalone && upper == QLatin1String("FALSE")) {
                out += QStringLiteral("0");
            } else if (createTable &&
                       (upper == QLatin1String("TEXT") || upper == QLatin1String("MEMO"))) {
                out += QStringLiteral("TEXT");
                i = finishTextType(jetSql, end, out);
                continue;
            } else {
                out += word;
            }
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace {

struct Word {
    QString upper;
    qsizetype begin;
    qsizetype end;
};

// The words of a statement outside quotes and parentheses, with their places.
// Statements are opened very often, so this walks the text once instead of
// running expressions over it.
std::vector<Word> topLevelWords(const QString& sql) {
    std::vector<Word> words;
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            QString ignored;
            i = copyQuoted(sql, i, ignored);
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            --depth;
            ++i;
        } else if (isWordChar(c)) {
            qsizetype end = i;
            while (end < sql.size() && isWordChar(sql[end])) ++end;
            if (depth == 0) words.push_back({sql.mid(i, end - i).toUpper(), i, end});
            i = end;
        } else {
            ++i;
        }
    }
    return words;
}

// Whether the word is one of Jet's totals called as a function: Count(…), Max(…).
bool isAggregateCall(const QString& sql, const Word& w) {
    static const QStringList totals = {
        QStringLiteral("COUNT"), QStringLiteral("SUM"),   QStringLiteral("MIN"),
        QStringLiteral("MAX"),   QStringLiteral("AVG"),   QStringLiteral("FIRST"),
        QStringLiteral("LAST"),  QStringLiteral("STDEV"), QStringLiteral("VAR")};
    if (!totals.contains(w.upper)) return false;
    qsizetype next = w.end;
    while (next < sql.size() && sql[next].isSpace()) ++next;
    return next < sql.size() && sql[next] == u'(';
}

bool onlyBlanksAndSemicolon(QStringView rest) {
    for (QChar c : rest)
        if (!c.isSpace() && c != u';') return false;
    return true;
}

// A table name as written: a plain word, [name] or "name", starting at i.
QString tableNameAt(const QString& sql, qsizetype i, qsizetype* end) {
    while (i < sql.size() && sql[i].isSpace()) ++i;
    if (i >= sql.size()) return {};
    if (sql[i] == u'[' || sql[i] == u'"') {
        const QChar close = sql[i] == u'[' ? QChar(u']') : QChar(u'"');
        const qsizetype closeAt = sql.indexOf(close, i + 1);
        if (closeAt < 0) return {};
        *end = closeAt + 1;
        return sql.mid(i + 1, closeAt - i - 1);
    }
    qsizetype j = i;
    while (j < sql.size() && isWordChar(sql[j])) ++j;
    *end = j;
    return sql.mid(i, j - i);
}

}  // namespace

QString selectTextFor(const QString& tableOrSelect) {
    qsizetype end = 0;
    const QString name = tableNameAt(tableOrSelect, 0, &end);
    if (name.isEmpty() || name.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 ||
        !onlyBlanksAndSemicolon(QStringView(tableOrSelect).mid(end)))
        return tableOrSelect;
    return QStringLiteral("SELECT * FROM [%1]").arg(name);
}

QString updatableTableOf(const QString& selectSql) {
    const std::vector<Word> words = topLevelWords(selectSql);
    if (words.empty() || words.front().upper != QLatin1String("SELECT")) return {};
    const Word* from = nullptr;
    for (const Word& w : words) {
        if (w.upper == QLatin1String("JOIN") || w.upper == QLatin1String("GROUP") ||
            w.upper == QLatin1String("UNION") || w.upper == QLatin1String("DISTINCT") ||
            w.upper == QLatin1String("HAVING"))
            return {};
        // A total over the table (SELECT Max(X) FROM T) is one row that is no
        // row of the table: a server refuses to read a row key beside it.
        if (!from && isAggregateCall(selectSql, w)) return {};
        if (!from && w.upper == QLatin1String("FROM")) from = &w;
    }
    if (!from) return {};
    qsizetype end = 0;
    const QString table = tableNameAt(selectSql, from->end, &end);
    if (table.isEmpty()) return {};
    qsizetype next = end;
    while (next < selectSql.size() && selectSql[next].isSpace()) ++next;
    if (next >= selectSql.size() || selectSql[next] == u';') return table;
    for (const Word& w : words)
        if (w.begin == next)
            return (w.upper == QLatin1String("WHERE") || w.upper == QLatin1String("ORDER"))
                       ? table
                       : QString();
    return {};
}

}  // namespace JetDialect
