#pragma once

#include "export/ReportLayout.h"

#include <QList>
#include <QString>

class Database;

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

// The rows of the layout's table that the selection picks, in the layout's
// order, each with the values of the joined tables. Throws DbError when the
// data file cannot be read or the selection names another table.
QList<ReportRecord> ReadReportRecords(Database& db, const ReportLayout& layout,
                                      const ReportSelection& selection);
