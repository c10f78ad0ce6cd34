#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class AppContext;
class Database;

// The rows a report puts on paper, read apart from how it draws them.

// One row of the report's table with its joined values, keyed by upper-case
// name ("CEGKOD", "CEGEK.ADOSZAM").
using ReportRecord = QHash<QString, QVariant>;

// A table whose row a column's value names, joined to each row.
struct ReportJoin {
    QString table;
    QString column;
};

// What a report reads: its table, the column its rows are ordered by (empty
// for the table's own order) and the tables joined to each row.
struct ReportSource {
    QString table;
    QString orderBy;
    QList<ReportJoin> joins;
};

// True for a plain table or column name, the only kind a layout or a selection
// may bring into a statement.
bool IsReportIdentifier(const QString& name);

// The record selection a caller hands the report engine: a prefix naming the
// table and column, "{VA8_9.BELEPKOD}=", followed by the key as digits.
struct ReportSelection {
    QString table;
    QString column;
    int key = 0;

    // Nothing when the prefix is not of the form "{TABLE.COLUMN}=".
    static std::optional<ReportSelection> parse(const QString& prefix, int key);
    QString formula() const;
};

// The rows of the source's table that the selection picks, in the source's
// order, each with the values of the joined tables. Throws DbError when the
// data file cannot be read or the selection names another table.
QList<ReportRecord> ReadReportRecords(Database& db, const ReportSource& source,
                                      const ReportSelection& selection);
// The same from the data folder's register file, open only while they are read.
QList<ReportRecord> ReadReportRecords(AppContext& context, const ReportSource& source,
                                      const ReportSelection& selection);
