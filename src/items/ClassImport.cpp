/*
 * Turns ticked TEÁOR classes into new items of one submission in two passes. itemsToStore first
 * builds every item's values, running valuesOf on each row and, for conversion rows, dropping
 * codes already taken or already held. ImportTeaorClasses then takes a new VA8_9DATA code for each
 * item. Only after every code is in hand does it write one VA8_9DATA row into the lapok database
 * and one index row into the blokkod database per item. A DbError, a refused key or a missing
 * table makes it return nothing.
 */
#include "items/ClassImport.h"

#include "core/AppContext.h"
#include "items/ItemStore.h"
#include "reference/TeaorBreak.h"
#include "reference/TeaorSplit.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QSet>

namespace {

const QString kItemKey = QStringLiteral("VA8_9DATA");
constexpr int kItemBlock = 9;

// The code field holds four characters and each line fifty, as in the editor.
ItemValues valuesOf(const TeaorClass& row, const ClassImportRequest& request, qint64 serial) {
    ItemValues values;
    values.serial = QString::number(serial);
    const QString code = row.code.trimmed();
    values.code = code.left(4);
    if (const std::optional<TeaorText> split = SplitTeaorText(code, row.name)) {
        values.line1 = split->line1.left(TeaorBreak::kLineWidth);
        values.line2 = split->line2.left(TeaorBreak::kLineWidth);
    }
    // Worked cases: a conversion row gets "08" whatever old03 says; a master-list row gets "03"
    // only when old03 is set, else "08"; a row whose trimmed code is empty gets no year at all.
    if (!values.code.isEmpty())
        values.year =
            request.conversion || !request.old03 ? QStringLiteral("08") : QStringLiteral("03");
    values.withdrawn = request.withdrawn;
    values.date404 = request.changeDate;
    return values;
}

// A conversion row the submission already holds as a live TEÁOR 08 item; a
// look-up that fails counts as held, so that nothing is stored twice.
bool alreadyHeld(Database& lapok, int dokKod, const QString& code) {
    try {
        Query held(lapok,
                   QStringLiteral("SELECT * FROM VA8_9DATA WHERE TOROLT=FALSE AND DOKKOD = ? AND "
                                  "BK9_01S06='08' AND BK9_01S01= ?;"),
                   {dokKod, code});
        // Any matching row makes the class count as held: it must be live, marked '08', in this
        // submission and carry the same code.
        return held.next();
    } catch (const DbError&) {
        return true;
    }
}

std::vector<ItemValues> itemsToStore(Database& lapok, const ItemTarget& target,
                                     const ClassImportRequest& request) {
    std::vector<ItemValues> items;
    QSet<QString> taken;
    for (const TeaorClass& row : request.rows) {
        const QString code = row.code.trimmed();
        // Only conversion rows without withdrawn are filtered; other imports store every row,
        // empty codes and repeats included. Repeats are judged on the whole trimmed code, before
        // valuesOf cuts it to four characters.
        if (request.conversion && !request.withdrawn) {
            if (code.isEmpty() || taken.contains(code) || alreadyHeld(lapok, target.dokKod, code))
                continue;
            taken.insert(code);
        }
        // Serials count only kept rows, so they stay consecutive: with firstSerial 5 and
        // conversion rows A, A, B, the first A gets 5, the repeat is skipped and B gets 6.
        items.push_back(
            valuesOf(row, request, request.firstSerial + static_cast<qint64>(items.size())));
    }
    return items;
}

}  // namespace

std::optional<std::vector<ImportedItem>> ImportTeaorClasses(AppContext& context,
                                                            const ItemTarget& target,
                                                            const ClassImportRequest& request,
                                                            const ItemProgress& progress) {
    const BusyScope busy(context.busyIndicator());
    // The bar's range is one step per requested row plus one; each stored item advances it by one.
    const ProgressRun running(progress, static_cast<int>(request.rows.size()) + 1);
    ItemStore store(context, target);
    // When the editor has not yet found or made the sheet row, store.indexTableExists() and
    // store.VA8_9Lap_Ensure() must both succeed here, before either database is opened.
    if (!request.sheetRowKnown && (!store.indexTableExists() || !store.VA8_9Lap_Ensure()))
        return std::nullopt;
    try {
        Database lapok = openDataFile(context, context.paths().lapokDb());
        Database blokkod = openDataFile(context, context.paths().blokkodDb());
        if (!HasIndexTable(blokkod, target.table())) {
            ReportMissingIndexTable(context, target.indexTableName);
            return std::nullopt;
        }
        const std::vector<ItemValues> items = itemsToStore(lapok, target, request);

        // The codes are taken before the rows are written: the key table lives
        // in LAPOK.MDB, which the writes below hold until they commit.
        std::vector<ImportedItem> stored;
        KeyAllocation keys(context);
        for (const ItemValues& values : items) {
            const qint32 code = keys.newCodeLong(kItemKey);
            // A zero code or a failed release ends the import before any row is written.
            if (code == 0 || !keys.releaseCodeLong(kItemKey, code)) return std::nullopt;
            stored.push_back({code, values});
        }

        // Both recordsets are opened on LAPTETKOD = -1 and used only to add rows through.
        Recordset index = blokkod.openRecordset(QStringLiteral("SELECT * FROM ") + target.table() +
                                                QStringLiteral(" WHERE LAPTETKOD = -1;"));
        Recordset item =
            lapok.openRecordset(QStringLiteral("SELECT * FROM VA8_9DATA WHERE LAPTETKOD = -1;"));
        Transaction blokkodTransaction(blokkod);
        Transaction lapokTransaction(lapok);
        int done = 0;
        for (const ImportedItem& imported : stored) {
            const ItemValues& values = imported.values;
            // The serial is read back as a number for the BK9_01P2 and BK_P2 fields.
            const qint64 serial = NumericValue(values.serial);
            item.addNew();
            item.setField(QStringLiteral("LAPTETKOD"), imported.code);
            item.setField(QStringLiteral("CEGKOD"), target.cegKod);
            item.setField(QStringLiteral("DOKKOD"), target.dokKod);
            item.setField(QStringLiteral("TETTIPKOD"), kItemBlock);
            item.setField(QStringLiteral("BK9_01P1"), kItemBlock);
            item.setField(QStringLiteral("BK9_01P2"), serial);
            item.setField(QStringLiteral("BK9_01S01"), values.code);
            item.setField(QStringLiteral("BK9_01S06"), values.year);
            item.setField(QStringLiteral("BK9_01S02"), values.line1);
            item.setField(QStringLiteral("BK9_01S03"), values.line2);
            item.setField(QStringLiteral("BK9_01S404"), values.date404);
            item.setField(QStringLiteral("BK9_01T"), values.withdrawn);
            item.setField(QStringLiteral("TOROLT"), false);
            item.update();

            index.addNew();
            index.setField(QStringLiteral("TIPUSKOD"), QStringLiteral("VA8_9"));
            index.setField(QStringLiteral("LAPTETKOD"), imported.code);
            index.setField(QStringLiteral("LAPBKKOD"), target.lapBkKod);
            index.setField(QStringLiteral("BK_P1"), kItemBlock);
            index.setField(QStringLiteral("BK_P2"), serial);
            index.setField(QStringLiteral("MEZONEV"), QStringLiteral("BK9_01"));
            // The index row carries withdrawn as 1 or 0, while the item row stores it in BK9_01T.
            index.setField(QStringLiteral("TOROLVE"), values.withdrawn ? 1 : 0);
            index.setField(QStringLiteral("TOROLT"), false);
            index.update();
            running.setValue(++done);
        }
        // Neither database is committed until every item and index row has been written; a DbError
        // inside the loop skips both commits.
        blokkodTransaction.commit();
        lapokTransaction.commit();
        return stored;
    } catch (const DbError&) {
        return std::nullopt;
    }
}
