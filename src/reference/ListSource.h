#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class Database;

// The texts of a list's rows as one block of UTF-8, read straight from the
// statement: a list of thousands of rows keeps them here, and the list shows
// a row's texts from here when it is drawn or searched (ListModel).
class ListRowTexts {
  public:
    explicit ListRowTexts(int columnCount) : columnCount_(columnCount) {}

    int columnCount() const { return columnCount_; }
    qsizetype rowCount() const {
        return columnCount_ > 0 ? static_cast<qsizetype>(ends_.size()) / columnCount_ : 0;
    }
    QString text(qsizetype row, int column) const;
    QByteArrayView utf8(qsizetype row, int column) const;
    QStringList row(qsizetype row) const;

    // Appends the next cell, row by row and column by column. Throws DbError
    // when the list's texts would reach 4 GB.
    void addCell(QByteArrayView utf8);

    // Room for a list of a few thousand rows before the first cell, so that
    // reading one does not copy the texts again and again as they grow; and
    // what a shorter list did not use given back once it has been read.
    void reserveForReading();
    void releaseUnused();

  private:
    int columnCount_;
    std::string bytes_;
    // Where each cell ends in bytes_: four bytes a cell, as the texts of one
    // list never come near 4 GB (addCell refuses them if they would).
    std::vector<quint32> ends_;
};

// The rows a list shows, read from a data file. Each row holds the texts of the
// requested fields in order: Null reads as a single blank and a yes/no column
// as "True" or "False", the way the lists have always shown them.
namespace ListSource {

// Reads the fields of every row of a table (a bare name) or of a SELECT text.
// Field names compare without regard to case; an unknown name or any engine
// failure throws DbError.
ListRowTexts readRows(Database& db, const QString& tableOrSelect, const QStringList& fields);

}  // namespace ListSource
