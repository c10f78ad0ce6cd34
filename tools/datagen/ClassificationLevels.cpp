/*
 * Builds the higher levels of a classification table from CSV lists. It reads the structure and
 * class lists and checks that the class list holds the structure's classes in order. It then names
 * each non-class level by the rules of the header, empties the table and writes back every code of
 * the structure in order. Class rows go back as imported; level rows carry only code, name and the
 * official flag. Every mismatch found between the lists and the table throws BuildError before the
 * table is emptied.
 */
#include "ClassificationLevels.h"

#include "CsvReader.h"
#include "DataFileBuilder.h"
#include "SchemaScript.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/RowInserter.h"

#include <QHash>
#include <QSet>

namespace {

// Codes are told apart by length alone: four characters make a class, three a group, and any other
// length is a level to name.
constexpr qsizetype kClassCodeLength = 4;
constexpr qsizetype kGroupCodeLength = 3;
const QString kCode = QStringLiteral("KOD");
const QString kName = QStringLiteral("MEGNEVEZES");
const QString kEnglishName = QStringLiteral("MEGNEVEZES_EN");
const QString kNameColumn = QStringLiteral("Magyarázat");
const QString kOfficialColumn = QStringLiteral("HIVATALOS");
// The yes/no values as the program's files store them.
constexpr int kYes = -1;
constexpr int kNo = 0;

bool isClass(const QString& code) {
    return code.size() == kClassCodeLength;
}

// A list's names by code, in the file's order of codes.
struct NamedCodes {
    QStringList codes;
    QHash<QString, QString> names;
};

// Requires KOD and the given name column. Codes keep file order and names are trimmed. A repeated
// code throws, so each code maps to one name.
NamedCodes readNames(const QString& folder, const QString& file, const QString& nameField) {
    const CsvTable table = CsvReader::readFile(folder + u'/' + file);
    const qsizetype code = table.column(kCode);
    const qsizetype name = table.column(nameField);
    if (code < 0 || name < 0)
        throw BuildError(
            QStringLiteral("%1 needs the fields %2 and %3").arg(file, kCode, nameField));
    NamedCodes named;
    for (const QStringList& row : table.rows) {
        if (named.names.contains(row[code]))
            throw BuildError(QStringLiteral("%1: code %2 twice").arg(file, row[code]));
        named.codes << row[code];
        named.names.insert(row[code], row[name].trimmed());
    }
    return named;
}

// English titles compared as the same text, whatever the letter case and the
// spacing: the sources write section titles in capitals or title case.
bool sameTitle(const QString& a, const QString& b) {
    return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
}

// Gathers every offending code before throwing, so one error lists them all.
void requireLevelsOf(const NamedCodes& list, const QSet<QString>& levels, const QString& file) {
    QStringList strange;
    for (const QString& code : list.codes)
        if (!levels.contains(code)) strange << code;
    if (!strange.isEmpty())
        throw BuildError(QStringLiteral("%1: not a level of the structure: %2")
                             .arg(file, strange.join(QStringLiteral(", "))));
}

struct LevelName {
    QString name;
    bool official = false;
};

// The names of all levels by the rules of ClassificationLevels.h.
QHash<QString, LevelName> nameLevels(const LevelNamesDirective& directive, const QString& folder,
                                     const NamedCodes& structure, const NamedCodes& classes) {
    // Classes are filed under their group, the first three characters of the code (0111 under
    // 011). Every other code is a level to name.
    QSet<QString> levels;
    QHash<QString, QStringList> classesOfGroup;
    for (const QString& code : structure.codes) {
        if (isClass(code))
            classesOfGroup[code.left(kGroupCodeLength)] << code;
        else
            levels.insert(code);
    }
    const NamedCodes official = readNames(folder, directive.officialFile, kName);
    const NamedCodes earlier = readNames(folder, directive.earlierFile, kName);
    const NamedCodes earlierEnglish =
        readNames(folder, directive.earlierStructureFile, kEnglishName);
    const NamedCodes own = readNames(folder, directive.ownFile, kName);
    requireLevelsOf(official, levels, directive.officialFile);
    requireLevelsOf(own, levels, directive.ownFile);

    QHash<QString, LevelName> named;
    QStringList nameless;
    QStringList needless;
    for (const QString& code : structure.codes) {
        if (isClass(code)) continue;
        const QStringList groupClasses = classesOfGroup.value(code);
        LevelName level;
        if (official.names.contains(code)) {
            level = {official.names.value(code), true};
        } else if (code.size() == kGroupCodeLength && groupClasses.size() == 1) {
            level = {classes.names.value(groupClasses.first()), true};
        } else if (earlier.names.contains(code) && earlierEnglish.names.contains(code) &&
                   sameTitle(earlierEnglish.names.value(code), structure.names.value(code))) {
            level = {earlier.names.value(code), false};
        } else if (own.names.contains(code)) {
            named.insert(code, {own.names.value(code), false});
            continue;
        } else {
            nameless << code;
            continue;
        }
        // An own name for a level that rules 1–3 already name is collected as needless, so unused
        // own entries fail the build.
        if (own.names.contains(code)) needless << code;
        named.insert(code, level);
    }
    if (!nameless.isEmpty())
        throw BuildError(
            QStringLiteral("%1: no name for the levels %2; write one into %3")
                .arg(directive.table, nameless.join(QStringLiteral(", ")), directive.ownFile));
    if (!needless.isEmpty())
        throw BuildError(QStringLiteral("%1 names levels that are named before it: %2")
                             .arg(directive.ownFile, needless.join(QStringLiteral(", "))));
    return named;
}

}  // namespace

namespace ClassificationLevels {

void apply(Database& db, const LevelNamesDirective& directive, const QString& csvFolder) {
    const NamedCodes structure = readNames(csvFolder, directive.structureFile, kEnglishName);
    const NamedCodes classes = readNames(csvFolder, directive.classesFile, kName);
    QStringList structureClasses;
    for (const QString& code : structure.codes)
        if (isClass(code)) structureClasses << code;
    // A missing, extra or reordered class stops the build here, before any level is named.
    if (structureClasses != classes.codes)
        throw BuildError(QStringLiteral("%1 does not hold the classes of %2 in their order")
                             .arg(directive.classesFile, directive.structureFile));
    const QHash<QString, LevelName> levels = nameLevels(directive, csvFolder, structure, classes);

    const QString table = u'[' + directive.table + u']';
    QStringList columns;
    QHash<QString, QVariantList> classRows;
    int codeColumn = -1;
    int nameColumn = -1;
    int officialColumn = -1;
    {
        // Each row's values are kept whole, by code, so class rows can be written back unchanged.
        // A code repeated in the table keeps only its last row.
        Query read(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        for (int c = 0; c < read.columnCount(); ++c) columns << read.columnName(c);
        codeColumn = read.columnIndex(kCode);
        nameColumn = read.columnIndex(kNameColumn);
        officialColumn = read.columnIndex(kOfficialColumn);
        if (codeColumn < 0 || nameColumn < 0 || officialColumn < 0)
            throw BuildError(QStringLiteral("%1 needs the columns %2, %3 and %4")
                                 .arg(directive.table, kCode, kNameColumn, kOfficialColumn));
        while (read.next()) {
            QVariantList values;
            for (int c = 0; c < read.columnCount(); ++c) values << read.value(c);
            classRows.insert(read.text(codeColumn), values);
        }
    }
    // Compared as sets: the table's rows need not be in structure order, but must be exactly the
    // structure's classes.
    if (QSet<QString>(classRows.keyBegin(), classRows.keyEnd()) !=
        QSet<QString>(structureClasses.begin(), structureClasses.end()))
        throw BuildError(QStringLiteral("the rows of %1 are not the classes of %2")
                             .arg(directive.table, directive.structureFile));

    // After the delete, the rows go back in the structure's order of codes, with each level where
    // the structure places it among the classes.
    db.execute(QStringLiteral("DELETE FROM %1").arg(table));
    RowInserter insert(db, directive.table, columns);
    for (const QString& code : structure.codes) {
        if (isClass(code)) {
            insert.insert(classRows.value(code));
            continue;
        }
        QVariantList values;
        // Level rows start null in every column and then get only code, name and the -1/0 flag.
        for (qsizetype c = 0; c < columns.size(); ++c) values << QVariant();
        const LevelName level = levels.value(code);
        values[codeColumn] = code;
        values[nameColumn] = level.name;
        values[officialColumn] = level.official ? kYes : kNo;
        insert.insert(values);
    }
}

}  // namespace ClassificationLevels
