/*
 * Builds a data file in a sibling ".part" file and renames it onto the target only after fill has
 * returned, deleting the part file when anything throws. fill runs the schema script's plain
 * statements first, then its imports, level namings, list orders and word indexes in that order,
 * all inside one transaction that is committed at the end. import reads a CSV list, applies
 * override rows by key and break marks, and inserts each row with bound values. putInListOrder
 * reads a table back, sorts it by the lists' sort key, and either writes ranks or rewrites the
 * rows in that order.
 */
#include "DataFileBuilder.h"

#include "ClassificationLevels.h"
#include "CsvReader.h"
#include "SchemaScript.h"
#include "reference/ListCollation.h"
#include "reference/TeaorBreak.h"
#include "reference/TeaorWordIndex.h"
#include "store/Database.h"
#include "store/Query.h"
#include "store/RowInserter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Class codes are the four-character ones; only their names appear on the form.
constexpr qsizetype kClassCodeLength = 4;

// Turns the -1 of a missing header name into a BuildError naming the file and field, so callers
// can index rows with the result without further checks.
qsizetype requireField(const CsvTable& table, const QString& field, const QString& file) {
    const qsizetype index = table.column(field);
    if (index < 0) throw BuildError(QStringLiteral("%1 has no field %2").arg(file, field));
    return index;
}

// A missing file is not an error, but an existing one that cannot be deleted is, so the following
// step always starts without the file.
void removeFile(const QString& path) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw BuildError(QStringLiteral("cannot remove %1").arg(path));
}

// Rows of the override file by key, each as field name -> value.
QHash<QString, QHash<QString, QString>> overridesOf(const CsvTable& table, const QString& key,
                                                    const QString& file) {
    // Maps each override key to the row's other fields by header name; the key column is left out,
    // so applying the map never rewrites a row's key. Example: header KOD,Nev with key KOD and row
    // 0111,X gives 0111 -> {Nev: X}.
    const qsizetype keyIndex = requireField(table, key, file);
    QHash<QString, QHash<QString, QString>> byKey;
    for (const QStringList& row : table.rows) {
        QHash<QString, QString> fields;
        for (qsizetype c = 0; c < table.header.size(); ++c)
            if (c != keyIndex) fields.insert(table.header[c], row[c]);
        // A key given twice stops the build rather than letting the later row take its place.
        if (byKey.contains(row[keyIndex]))
            throw BuildError(QStringLiteral("%1: key %2 twice").arg(file, row[keyIndex]));
        byKey.insert(row[keyIndex], fields);
    }
    return byKey;
}

}  // namespace

void DataFileBuilder::build(const QString& schemaPath, const QString& targetPath) const {
    const QFileInfo target(targetPath);
    if (!QDir().mkpath(target.absolutePath()))
        throw BuildError(QStringLiteral("cannot create folder %1").arg(target.absolutePath()));
    // The file is built as TARGET.part beside the target, so the final rename stays within one
    // folder; a part file already in place is removed first.
    const QString partPath = targetPath + QStringLiteral(".part");
    removeFile(partPath);
    // db lives only inside this block, so it is destroyed before the part file is removed or
    // renamed.
    try {
        Database::create(partPath, password_);
        Database db(partPath, password_, Database::OpenMode::Exclusive);
        fill(db, schemaPath);
    } catch (...) {
        // Any failure, whether a BuildError, a reader's error or the engine's, deletes the
        // half-filled part file and is rethrown unchanged; the result of remove is ignored so that
        // the first error is the one reported.
        QFile::remove(partPath);
        throw;
    }
    // The data file is made anew as a whole, never patched in place.
    removeFile(targetPath);
    // QFile::rename does not replace an existing file, which is why the old target is removed just
    // before.
    if (!QFile::rename(partPath, targetPath))
        throw BuildError(QStringLiteral("cannot move %1 to %2").arg(partPath, targetPath));
}

// Plain statements run before any directive so that the tables exist; level names, list orders and
// word indexes run after all imports because they read the imported rows. commit is reached only
// after every step has returned.
void DataFileBuilder::fill(Database& db, const QString& schemaPath) const {
    const SchemaScript script = SchemaScriptReader::readFile(schemaPath);
    Transaction transaction(db);
    for (const QString& statement : script.statements) db.execute(statement);
    for (const ImportDirective& directive : script.imports) import(db, directive);
    for (const LevelNamesDirective& levels : script.levelNames)
        ClassificationLevels::apply(db, levels, csvFolder_);
    for (const ListOrderDirective& order : script.listOrders) putInListOrder(db, order);
    // Only the two table names known to TeaorWordIndex are accepted, each selecting its
    // classification; any other name stops the build.
    for (const QString& index : script.wordIndexes) {
        if (index == TeaorWordIndex::kTable)
            TeaorWordIndex::fill(db, TeaorClassification::Teaor08);
        else if (index == TeaorWordIndex::kTable25)
            TeaorWordIndex::fill(db, TeaorClassification::Teaor25);
        else
            throw BuildError(QStringLiteral("no word index is known by the name %1").arg(index));
    }
    transaction.commit();
}

void DataFileBuilder::import(Database& db, const ImportDirective& directive) const {
    // The CSV path is relative to csvFolder_; readFile requires every row to have as many fields
    // as the header, which the row[index] accesses below rely on.
    const CsvTable table = CsvReader::readFile(csvFolder_ + u'/' + directive.csvFile);

    QHash<QString, QHash<QString, QString>> overrides;
    qsizetype overrideKey = -1;
    if (!directive.overrideFile.isEmpty()) {
        const CsvTable overrideTable =
            CsvReader::readFile(csvFolder_ + u'/' + directive.overrideFile);
        // Every override column must exist in the main list, so the later table.column lookups for
        // overridden fields never return -1.
        for (const QString& field : overrideTable.header)
            requireField(table, field, directive.csvFile);
        overrides = overridesOf(overrideTable, directive.overrideKey, directive.overrideFile);
        // overrideKey stays -1 when there is no override file, which turns off the lookup in the
        // row loop.
        overrideKey = requireField(table, directive.overrideKey, directive.csvFile);
    }

    QStringList columns;
    QStringList placeholders;
    QList<qsizetype> sources;
    QList<qsizetype> breakMarkCodes;
    // The four lists run in parallel: entry c holds the table column, its placeholder, the CSV
    // field index, and the break-mark code field index or -1.
    for (const ColumnMapping& mapping : directive.columns) {
        columns << u'[' + mapping.column + u']';
        placeholders << QStringLiteral("?");
        sources << requireField(table, mapping.field, directive.csvFile);
        breakMarkCodes << (mapping.breakMarkCode.isEmpty()
                               ? -1
                               : requireField(table, mapping.breakMarkCode, directive.csvFile));
    }
    // Example: mappings KOD=kod and Nev=nev into T give INSERT INTO [T] ([KOD], [Nev]) VALUES (?,
    // ?); row values are bound, not written into the text.
    const QString insert = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                               .arg(directive.table, columns.join(QStringLiteral(", ")),
                                    placeholders.join(QStringLiteral(", ")));

    qsizetype overridden = 0;
    // row is a copy, so overrides change only what is inserted, not table itself.
    for (QStringList row : table.rows) {
        if (overrideKey >= 0) {
            const auto found = overrides.constFind(row[overrideKey]);
            if (found != overrides.constEnd()) {
                for (auto field = found->cbegin(); field != found->cend(); ++field)
                    row[table.column(field.key())] = field.value();
                // Counts the rows that took an override, for the check against the number of keys
                // after the loop.
                ++overridden;
            }
        }
        QVariantList values;
        for (qsizetype c = 0; c < sources.size(); ++c) {
            QString value = row[sources[c]];
            // The break mark is added only on rows whose code field has exactly four characters,
            // the class rows; other values pass unchanged. A name that withBreakMark cannot fit on
            // two lines of TeaorBreak::kLineWidth characters stops the build.
            if (breakMarkCodes[c] >= 0 && row[breakMarkCodes[c]].size() == kClassCodeLength) {
                const std::optional<QString> marked = TeaorBreak::withBreakMark(value);
                if (!marked)
                    throw BuildError(
                        QStringLiteral("%1: the name of class %2 does not fit two lines of %3 "
                                       "characters; give it a shorter wording in an override file")
                            .arg(directive.csvFile, row[breakMarkCodes[c]])
                            .arg(TeaorBreak::kLineWidth));
                value = *marked;
            }
            // An empty field is bound as a null QVariant, so the column is stored as Null rather
            // than as an empty string.
            values << (value.isEmpty() ? QVariant() : QVariant(value));
        }
        db.execute(insert, values);
    }
    // Every override key must have matched a row: with 3 keys and 2 overridden rows, the message
    // reports 1 unmatched key.
    if (overridden != overrides.size())
        throw BuildError(QStringLiteral("%1: %2 of its keys match no row of %3")
                             .arg(directive.overrideFile)
                             .arg(overrides.size() - overridden)
                             .arg(directive.csvFile));
}

// Reads every row with its rowid, sorts the rows by the list sort key of the chosen column, then
// either writes each row's place into the rank column or deletes all rows and reinserts them in
// sorted order.
void DataFileBuilder::putInListOrder(Database& db, const ListOrderDirective& directive) {
    const QString table = u'[' + directive.table + u']';
    struct Row {
        QByteArray key;
        qint64 rowid = 0;
        QVariantList values;
    };
    std::vector<Row> rows;
    QStringList columns;
    {
        // rowid is selected first under its own alias, so result column 0 is the rowid and columns
        // 1 onward are the table's own; ORDER BY rowid sets the order that equal keys keep.
        Query read(
            db,
            QStringLiteral("SELECT rowid AS listorder_rowid, * FROM %1 ORDER BY rowid").arg(table));
        const int keyColumn = read.columnIndex(directive.column);
        if (keyColumn < 0)
            throw BuildError(
                QStringLiteral("%1 has no column %2").arg(directive.table, directive.column));
        // Column 0 is skipped, so the reinsert names only the table's own columns.
        for (int c = 1; c < read.columnCount(); ++c) columns << read.columnName(c);
        while (read.next()) {
            Row row{ListSortKey(read.text(keyColumn)), read.number(0), {}};
            // Values are kept only when the rows will be rewritten; the rank form needs just the
            // key and the rowid.
            if (directive.rankColumn.isEmpty())
                for (int c = 1; c < read.columnCount(); ++c) row.values << read.value(c);
            rows.push_back(std::move(row));
        }
    }
    // stable_sort keeps rows with equal keys in rowid order, so the same input always gives the
    // same order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.key < b.key; });

    if (!directive.rankColumn.isEmpty()) {
        const QString update = QStringLiteral("UPDATE %1 SET [%2] = ? WHERE rowid = ?")
                                   .arg(table, directive.rankColumn);
        // Ranks start at 1: the row with the smallest key gets 1, the next gets 2, and so on,
        // while the rows themselves stay where they are.
        for (std::size_t rank = 0; rank < rows.size(); ++rank)
            db.execute(update, {static_cast<qint64>(rank + 1), rows[rank].rowid});
        return;
    }
    // The rows are written anew in order, so that reading the table returns them so.
    db.execute(QStringLiteral("DELETE FROM %1").arg(table));
    // The column names read above match the order of each row's values.
    RowInserter insert(db, directive.table, columns);
    for (const Row& row : rows) insert.insert(row.values);
}
