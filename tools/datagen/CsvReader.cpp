/*
 * Parses comma-separated text with double-quoted fields into records, and loads a UTF-8 file as a
 * header plus rows of the header's width. parse tracks whether it is inside quotes or just after a
 * closing quote, and throws CsvError with a line number on malformed quoting. readFile puts the
 * path in front of that message.
 */
#include "CsvReader.h"

#include <QFile>

namespace CsvReader {

namespace {

QString lineError(const QString& what, int line) {
    return QStringLiteral("%1 (line %2)").arg(what).arg(line);
}

}  // namespace

QList<QStringList> parse(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool afterQuote = false;  // a quoted field has just closed
    bool fieldStarted = false;
    int line = 1;
    int recordLine = 1;

    const auto endField = [&] {
        record << field;
        field.clear();
        afterQuote = false;
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        records << record;
        record.clear();
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote is one literal quote, so "a""b" gives a"b. A
                // single quote closes the field.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                // A line break inside quotes stays in the field but still advances the count, so
                // later errors name the right line.
                if (c == u'\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == u',') {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            // CRLF counts as one line end, and a lone CR also ends a record. An empty line
            // therefore gives a record with one empty field.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            endRecord();
            ++line;
            recordLine = line;
        } else if (afterQuote) {
            throw CsvError(lineError(QStringLiteral("text after a closing quote"), line));
        } else if (c == u'"') {
            if (fieldStarted)
                throw CsvError(lineError(QStringLiteral("quote inside an unquoted field"), line));
            quoted = true;
            fieldStarted = true;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // An unclosed quote is reported at the line where its record began.
    if (quoted) throw CsvError(lineError(QStringLiteral("quoted field not closed"), recordLine));
    // A last record without its line end still counts; a final line end adds no empty record.
    if (fieldStarted || afterQuote || !record.isEmpty()) endRecord();
    return records;
}

CsvTable readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CsvError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte order mark is dropped so it does not become part of the first header name.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    QList<QStringList> records;
    try {
        records = parse(text);
    } catch (const CsvError& e) {
        throw CsvError(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())));
    }
    if (records.isEmpty()) throw CsvError(QStringLiteral("%1: no header").arg(path));

    CsvTable table;
    table.header = records.takeFirst();
    for (qsizetype r = 0; r < records.size(); ++r) {
        // r + 1 counts data records from 1, not counting the header.
        if (records[r].size() != table.header.size())
            throw CsvError(QStringLiteral("%1: record %2 has %3 fields, the header %4")
                               .arg(path)
                               .arg(r + 1)
                               .arg(records[r].size())
                               .arg(table.header.size()));
    }
    table.rows = std::move(records);
    return table;
}

}  // namespace CsvReader
