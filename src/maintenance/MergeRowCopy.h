#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class Database;
class Recordset;

// Adds rows of an older data set to a table of the current one, column by
// position: the i-th column of the source row goes into the i-th column of the
// new row, some columns replaced by new values (the codes). The two tables must
// have the same columns in the same order; a column the older versions carried
// and the current one dropped can be left out of the source.
class MergeRowCopy {
  public:
    using Replacements = std::vector<std::pair<QString, QVariant>>;

    // Reads the target table's columns and compares them with the source's.
    // Throws DbError when they differ.
    MergeRowCopy(Database& target, const QString& targetTable, const QStringList& sourceColumns,
                 const QString& droppedColumn = QString());

    // Adds the current row of source, with the replaced columns named by the target's names.
    void add(const Recordset& source, const Replacements& replaced);

  private:
    Database& target_;
    QString targetTable_;
    QStringList targetColumns_;
    std::vector<int> sourcePositions_;
    QString insertSql_;
};
