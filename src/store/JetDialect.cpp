#include "store/JetDialect.h"

#include <QRegularExpression>

namespace JetDialect {
namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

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
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+TABLE\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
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
            } else if (createTable && (upper == QLatin1String("TEXT") ||
                                       upper == QLatin1String("MEMO"))) {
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

QString selectTextFor(const QString& tableOrSelect) {
    static const QRegularExpression bareName(QStringLiteral("^\\s*\\[?([\\w]+)\\]?\\s*;?\\s*$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    const auto m = bareName.match(tableOrSelect);
    if (m.hasMatch() && m.captured(1).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("SELECT * FROM [%1]").arg(m.captured(1));
    return tableOrSelect;
}

QString updatableTableOf(const QString& selectSql) {
    static const QRegularExpression plainSelect(
        QStringLiteral("^\\s*SELECT\\s+(.+?)\\s+FROM\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[\\w]+)\\s*"
                       "((WHERE|ORDER\\s+BY)\\b.*)?;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption |
            QRegularExpression::DotMatchesEverythingOption |
            QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression notUpdatable(
        QStringLiteral("\\b(JOIN|GROUP\\s+BY|UNION|DISTINCT|HAVING)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = plainSelect.match(selectSql);
    if (!m.hasMatch() || notUpdatable.match(selectSql).hasMatch()) return {};
    QString table = m.captured(2);
    if (table.startsWith(u'[') || table.startsWith(u'"')) table = table.mid(1, table.size() - 2);
    return table;
}

}  // namespace JetDialect
