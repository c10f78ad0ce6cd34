#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ProgramPaths;

// One column of a list: its caption, its width as a part of the list's width,
// and the source field it shows.
struct ListColumn {
    QString caption;
    double width = 0.0;
    QString field;
};

// Where a list's rows come from and how it shows them, so that windows fill
// their lists without holding SQL themselves.
struct ListDefinition {
    QString dataFile;
    QString table;
    QString sql;  // empty: the whole table
    QList<ListColumn> columns;
    // -1 keeps the order of the query; any other value sorts by the first column.
    int keepOrder = 0;
    // The query returns the rows in the list order of the first column (the
    // data generator stores them so): the list shows them as sorted without
    // sorting them.
    bool inListOrder = false;

    QStringList captions() const;
    QList<double> widths() const;
    QStringList fields() const;
};

// The master lists of the picker, as the windows that look values up fill them.
namespace LookupLists {
// The places with their postal codes, from Feteor.mdb.
ListDefinition placeList(const ProgramPaths& paths);
// The live signatories of the data folder's LAPOK.MDB.
ListDefinition signatoryList(const ProgramPaths& paths);
// The TEÁOR classes (four-character codes) of the 2008 edition, or of the 2003
// edition when old is true.
ListDefinition teaorList(const ProgramPaths& paths, bool old);
// The same of any edition's table of Feteor.mdb: TEAOR25, TEAOR, OLDTEAOR.
ListDefinition teaorListOf(const ProgramPaths& paths, const QString& table);
}  // namespace LookupLists
