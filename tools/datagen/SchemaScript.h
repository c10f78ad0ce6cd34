#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A data file's schema: the statements that build it, and the reference lists
// loaded into its tables, declared in the same file as comment directives so
// that a table and the CSV columns that fill it are read side by side:
//
//   -- import TABLE from FILE.csv [with OVERRIDE.csv by KEY]: COLUMN=FIELD[|breakmark(CODE)], ...
//
// COLUMN is a column of TABLE, FIELD a header name of FILE.csv; an empty field
// is stored as Null, columns not named stay Null. "with OVERRIDE.csv by KEY"
// takes the fields of OVERRIDE.csv in place of those of the FILE.csv row whose
// KEY field matches (shortened wordings of single rows). "|breakmark(CODE)"
// puts the TEÁOR line-break mark into the value on rows whose CODE field is a
// four-character class code. A directive takes one line.
//
//   -- wordindex TABLE
//
// fills the word index TABLE (see reference/TeaorWordIndex.h) once every
// import has run.
//
//   -- listorder TABLE by COLUMN [into RANKCOLUMN]
//
// puts the rows of TABLE in the lists' Hungarian order of COLUMN (see
// reference/ListCollation.h) once every import has run, so that a list filled
// from the table needs no sorting; with "into", the rows stay where they are
// and RANKCOLUMN gets each row's place in that order (1, 2, ...) instead, for a
// table whose rows already serve another list order.
//
//   -- levelnames TABLE by STRUCTURE.csv: classes CLASSES.csv, official OFFICIAL.csv,
//   --     earlier EARLIER.csv where EARLIERSTRUCTURE.csv agrees, own OWN.csv
//
// (on one line) names the levels above the classes of a classification whose
// classes were imported into TABLE (columns KOD, Magyarázat, HIVATALOS) and
// puts every row in the order of STRUCTURE.csv (KOD, MEGNEVEZES_EN: every
// code at every level, each parent before its children). A level takes the
// first name that applies: its name in OFFICIAL.csv; for a group (three
// characters) with a single class, that class's name in CLASSES.csv; its name
// in EARLIER.csv when the code and its English title are the same in
// EARLIERSTRUCTURE.csv; its name in OWN.csv. HIVATALOS is yes for the first
// two kinds, no for the others. The build stops when a level gets no name,
// when OWN.csv names a level that an earlier rule names, or when the classes
// of the table and of the structure differ. See ClassificationLevels.h.
struct ColumnMapping {
    QString column;
    QString field;
    // The CSV field holding the class code when the value gets the break mark; empty otherwise.
    QString breakMarkCode;
};

struct ImportDirective {
    QString table;
    QString csvFile;
    QString overrideFile;
    QString overrideKey;
    QList<ColumnMapping> columns;
};

struct ListOrderDirective {
    QString table;
    QString column;
    QString rankColumn;  // empty: the rows themselves are put in order
};

struct LevelNamesDirective {
    QString table;
    QString structureFile;
    QString classesFile;
    QString officialFile;
    QString earlierFile;
    QString earlierStructureFile;
    QString ownFile;
};

struct SchemaScript {
    QStringList statements;
    QList<ImportDirective> imports;
    QList<LevelNamesDirective> levelNames;
    QList<ListOrderDirective> listOrders;
    QStringList wordIndexes;
};

class SchemaError : public std::runtime_error {
  public:
    explicit SchemaError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

namespace SchemaScriptReader {

// Splits the text into statements (at ";" outside quotes, "--" comments left
// out) and reads its import directives. Throws SchemaError on a malformed directive.
SchemaScript parse(const QString& text);

SchemaScript readFile(const QString& path);

}  // namespace SchemaScriptReader
