#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class AppContext;
class ListRowTexts;

// Where a list's rows come from: a table of a data file, or a SELECT text over
// it, and the fields whose texts make a row (fields with an empty name left out).
struct ListRowSource {
    QString dataFile;
    QString table;
    QString sql;  // empty: the whole table
    QStringList fields;
};

// The rows read the way ListSource reads them, shared by the items that show
// them. The program shows that it is busy meanwhile. Nothing for a missing
// file, without a word, or after an engine failure, which has been reported
// naming the table.
std::shared_ptr<const ListRowTexts> ReadListRows(AppContext& context, const ListRowSource& source);
