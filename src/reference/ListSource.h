#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Database;

// The rows a list shows, read from a data file. Each row holds the texts of the
// requested fields in order: Null reads as a single blank and a yes/no column
// as "True" or "False", the way the lists have always shown them.
namespace ListSource {

// Reads the fields of every row of a table (a bare name) or of a SELECT text.
// Field names compare without regard to case; an unknown name or any engine
// failure throws DbError.
std::vector<QStringList> readRows(Database& db, const QString& tableOrSelect,
                                  const QStringList& fields);

}  // namespace ListSource
