/*
 * Reads a list's rows from a data file into one shared block of texts. The reference data file is
 * read through the kept, open file; any other file is opened for this one read. A missing local
 * file gives null without a message. A DbError from opening or reading is reported with the
 * table's name and also gives null.
 */
#include "reference/ListRows.h"

#include "core/AppContext.h"
#include "reference/ListSource.h"
#include "store/KeptDataFiles.h"
#include "store/OpenDataFile.h"

#include <QFileInfo>

std::shared_ptr<const ListRowTexts> ReadListRows(AppContext& context, const ListRowSource& source) {
    // A list of a register on a database server has no file to look for.
    if (!ProgramPaths::IsServerAddress(source.dataFile) && !QFileInfo(source.dataFile).isFile())
        return nullptr;
    // Empty field names are dropped, so the row's columns are the named fields in their given
    // order; no names at all gives rows with no columns, which count as no rows.
    QStringList wanted;
    for (const QString& field : source.fields)
        if (!field.isEmpty()) wanted << field;
    try {
        const BusyScope busy(context.busyIndicator());
        // A non-empty SQL text takes the place of the table name; readRows accepts either.
        const QString& select = source.sql.isEmpty() ? source.table : source.sql;
        // The reference lists are read again and again: their file stays open.
        if (source.dataFile == context.paths().feteorDb()) {
            KeptDataFiles::Read read = KeptDataFiles::of(context).read(
                source.dataFile, context.settings().databasePassword);
            return std::make_shared<const ListRowTexts>(
                ListSource::readRows(read.db(), select, wanted));
        }
        Database db = openDataFile(context, source.dataFile);
        return std::make_shared<const ListRowTexts>(ListSource::readRows(db, select, wanted));
    } catch (const DbError& e) {
        context.messages().error(
            QStringLiteral("A lista betöltése nem sikerült (%1)!\n%2").arg(source.table, e.text()),
            Messages::warningTitle(), true);
        return nullptr;
    }
}
