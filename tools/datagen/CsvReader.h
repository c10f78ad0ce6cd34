#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A reference list read from a CSV file (RFC 4180: comma separated, fields
// quoted when needed with doubled quotes inside, quoted fields may span lines;
// UTF-8, with or without a byte order mark). The first record names the columns.
struct CsvTable {
    QStringList header;
    QList<QStringList> rows;

    // Position of a column by its header name; -1 when there is none.
    qsizetype column(const QString& name) const { return header.indexOf(name); }
};

class CsvError : public std::runtime_error {
  public:
    explicit CsvError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

namespace CsvReader {

// Every record of the text, fields unquoted. Throws CsvError on a malformed
// record, naming the line where it starts.
QList<QStringList> parse(const QString& text);

// The file as a table; every record must have as many fields as the header.
CsvTable readFile(const QString& path);

}  // namespace CsvReader
