/*
 * Reads a schema script into its SQL statements and its directives. parse walks the text one
 * character at a time: it copies quoted literals whole, ends a statement at each semicolon, and
 * replaces each -- comment with a newline after passing it to the directive readers. Each
 * directive reader first recognises its keyword and then requires the full form, throwing
 * SchemaError when the form does not match. readFile decodes the file as UTF-8 and adds the path
 * to the front of those errors.
 */
#include "SchemaScript.h"

#include <QFile>
#include <QRegularExpression>
#include <optional>

namespace SchemaScriptReader {

namespace {

// Reads one COLUMN=FIELD or COLUMN=FIELD|breakmark(CODE) item, with spaces allowed around the
// signs; without the breakmark part, capture 3 is empty, which the builder takes to mean no break
// mark.
ColumnMapping parseMapping(const QString& text, const QString& directive) {
    static const QRegularExpression mapping(
        QStringLiteral("^(\\w+)\\s*=\\s*(\\w+)(?:\\s*\\|\\s*breakmark\\s*\\(\\s*(\\w+)\\s*\\))?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto m = mapping.match(text.trimmed());
    if (!m.hasMatch())
        throw SchemaError(
            QStringLiteral("column mapping \"%1\" not understood in: %2").arg(text, directive));
    return {m.captured(1), m.captured(2), m.captured(3)};
}

// Example: "-- import T from a.csv with b.csv by KOD: KOD=kod, Nev=nev|breakmark(kod)" gives table
// T, file a.csv, override file b.csv keyed by KOD, and two mappings; without the with clause,
// captures 3 and 4 are empty.
ImportDirective parseDirective(const QString& line) {
    static const QRegularExpression directive(
        QStringLiteral("^--\\s*import\\s+(\\w+)\\s+from\\s+([^\\s:]+)"
                       "(?:\\s+with\\s+([^\\s:]+)\\s+by\\s+(\\w+))?\\s*:(.*)$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto m = directive.match(line.trimmed());
    if (!m.hasMatch())
        throw SchemaError(QStringLiteral("import directive not understood: %1").arg(line));
    ImportDirective import{m.captured(1), m.captured(2), m.captured(3), m.captured(4), {}};
    // Empty pieces from doubled or trailing commas are skipped; each remaining piece must be a
    // full mapping.
    for (const QString& part : m.captured(5).split(u',', Qt::SkipEmptyParts))
        import.columns << parseMapping(part, line);
    if (import.columns.isEmpty())
        throw SchemaError(QStringLiteral("import without columns: %1").arg(line));
    return import;
}

// The \b after import means only the whole word counts; any comment that passes must then be a
// well-formed import, or parseDirective throws.
bool isImportDirective(const QString& comment) {
    static const QRegularExpression start(QStringLiteral("^--\\s*import\\b"));
    return start.match(comment).hasMatch();
}

// The table of a "-- wordindex TABLE" comment, empty for any other comment.
QString wordIndexOf(const QString& comment) {
    static const QRegularExpression directive(QStringLiteral("^--\\s*wordindex\\s+(\\w+)\\s*$"));
    const auto m = directive.match(comment.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

// The order of a "-- listorder" comment; nothing for any other comment.
std::optional<ListOrderDirective> listOrderOf(const QString& comment) {
    // The keyword test comes first, so other comments give nothing, while a listorder comment of
    // the wrong form throws instead of being ignored.
    static const QRegularExpression start(QStringLiteral("^--\\s*listorder\\b"));
    if (!start.match(comment).hasMatch()) return std::nullopt;
    static const QRegularExpression directive(
        QStringLiteral("^--\\s*listorder\\s+(\\w+)\\s+by\\s+(\\w+)(?:\\s+into\\s+(\\w+))?\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto m = directive.match(comment.trimmed());
    if (!m.hasMatch())
        throw SchemaError(QStringLiteral("list order directive not understood: %1").arg(comment));
    // Capture 3 is empty without into, which leaves rankColumn empty so that the rows themselves
    // are reordered.
    return ListOrderDirective{m.captured(1), m.captured(2), m.captured(3)};
}

// The naming of a "-- levelnames" comment; nothing for any other comment.
std::optional<LevelNamesDirective> levelNamesOf(const QString& comment) {
    static const QRegularExpression start(QStringLiteral("^--\\s*levelnames\\b"));
    if (!start.match(comment).hasMatch()) return std::nullopt;
    static const QRegularExpression directive(
        QStringLiteral("^--\\s*levelnames\\s+(\\w+)\\s+by\\s+([^\\s:,]+)\\s*:"
                       "\\s*classes\\s+([^\\s:,]+)\\s*,"
                       "\\s*official\\s+([^\\s:,]+)\\s*,"
                       "\\s*earlier\\s+([^\\s:,]+)\\s+where\\s+([^\\s:,]+)\\s+agrees\\s*,"
                       "\\s*own\\s+([^\\s:,]+)\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto m = directive.match(comment.trimmed());
    if (!m.hasMatch())
        throw SchemaError(QStringLiteral("level names directive not understood: %1").arg(comment));
    // The seven captures follow the directive's order: table, structure, classes, official,
    // earlier, earlier structure, own.
    return LevelNamesDirective{m.captured(1), m.captured(2), m.captured(3), m.captured(4),
                               m.captured(5), m.captured(6), m.captured(7)};
}

}  // namespace

SchemaScript parse(const QString& text) {
    SchemaScript script;
    QString statement;
    // Trims the collected text and keeps it only when it is not empty, so runs of whitespace or
    // comments between semicolons add no statement.
    const auto endStatement = [&] {
        const QString trimmed = statement.trimmed();
        if (!trimmed.isEmpty()) script.statements << trimmed;
        statement.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            // Copy a literal or quoted name whole; a doubled quote stays inside it.
            const qsizetype start = i++;
            while (i < text.size()) {
                if (text[i] == c) {
                    if (i + 1 < text.size() && text[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            statement += text.mid(start, i - start + 1);
        } else if (c == u'-' && i + 1 < text.size() && text[i + 1] == u'-') {
            // A comment runs to the newline or to the end of the text, and it is offered to all
            // four directive readers.
            qsizetype end = text.indexOf(u'\n', i);
            if (end < 0) end = text.size();
            const QString comment = text.mid(i, end - i);
            if (isImportDirective(comment)) script.imports << parseDirective(comment);
            if (const QString index = wordIndexOf(comment); !index.isEmpty())
                script.wordIndexes << index;
            if (const auto order = listOrderOf(comment)) script.listOrders << *order;
            if (const auto levels = levelNamesOf(comment)) script.levelNames << *levels;
            // The comment leaves a newline in the statement so that words on either side stay
            // apart; i is set to the newline, which the loop's ++i then steps past.
            statement += u'\n';
            i = end;
        } else if (c == u';') {
            endStatement();
        } else {
            statement += c;
        }
    }
    // The last statement needs no closing semicolon.
    endStatement();
    return script;
}

SchemaScript readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SchemaError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    try {
        // Only a SchemaError gets the path added; other exceptions pass through unchanged.
        return parse(QString::fromUtf8(file.readAll()));
    } catch (const SchemaError& e) {
        throw SchemaError(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())));
    }
}

}  // namespace SchemaScriptReader
