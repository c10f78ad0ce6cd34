/*
 * Writes a submission's TEÁOR change items into three places: the sheet row in LAPOK, the item
 * rows in VA8_9Data, and their index rows. indexTableExists and VA8_9Lap_Ensure prepare a store
 * and change nothing on failure. VA8_9Replace writes one item, and VA8_9Data_DeleteAll marks all
 * of a submission's items deleted. Both open the two data files on one connection through
 * OpenItemFiles and commit one Transaction only after the item rows and index rows are written.
 * Item codes and the lock on sheet creation come from KeyAllocation. A DbError ends in a warning
 * message and a failure result.
 */
#include "items/ItemStore.h"

#include "core/AppContext.h"
#include "items/ItemFiles.h"
#include "items/ItemTables.h"
#include "register/FilterChars.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"

namespace {

// The key row whose lock serialises making sheet rows; kItemBlock is the block number written to
// TETTIPKOD and BK9_01P1 of every item.
const QString kSheetKey = QStringLiteral("LAPOK");
constexpr int kItemBlock = 9;

// The bar of a store runs to 18 in steps of 2, one step per stage.
constexpr int kReplaceStages = 18;

// Ordered by print number, so the last row carries the highest PRINTSORSZAM, and a new sheet row
// gets that number plus 1.
const QString kSheetsOfSubmission =
    QStringLiteral("SELECT * FROM LAPOK WHERE TOROLT=FALSE AND DOKKOD= ? ORDER BY PRINTSORSZAM;");
const QString kItemSheet = QStringLiteral(
    "SELECT * FROM LAPOK WHERE DOKKOD = ? AND TIPUSKOD = 'VA8_9' AND TOROLT = FALSE;");

// Holds a key row's lock and releases it on a path that did not.
class HeldKey {
  public:
    // Takes the lock at once; a code of 0 means the key allocation refused it, and the destructor
    // then has nothing to release.
    HeldKey(KeyAllocation& keys, const QString& table) : keys_(keys), table_(table) {
        code_ = keys_.newCodeLong(table_);
    }
    ~HeldKey() {
        if (code_ != 0) keys_.releaseCodeLong(table_, code_);
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

    qint32 code() const { return code_; }
    // code_ is zeroed before releasing, so the destructor never releases a second time; the caller
    // gets the release's own result.
    bool release() {
        const qint32 code = code_;
        code_ = 0;
        return keys_.releaseCodeLong(table_, code);
    }

  private:
    KeyAllocation& keys_;
    QString table_;
    qint32 code_ = 0;
};

// Writes only the value columns; the key columns (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, TOROLT)
// are set by VA8_9Replace for new rows alone. The serial goes through NumericValue, so " 12a" is
// stored as 12, and the three free texts lose their hidden characters.
void writeItemValues(Recordset& item, const ItemValues& values) {
    item.setField(QStringLiteral("BK9_01P1"), kItemBlock);
    item.setField(QStringLiteral("BK9_01P2"), NumericValue(values.serial));
    item.setField(QStringLiteral("BK9_01S01"), values.code);
    item.setField(QStringLiteral("BK9_01S06"), values.year);
    item.setField(QStringLiteral("BK9_01S02"), WithoutHiddenChars(values.line1));
    item.setField(QStringLiteral("BK9_01S03"), WithoutHiddenChars(values.line2));
    item.setField(QStringLiteral("BK9_01S04"), values.mainActivity);
    item.setField(QStringLiteral("BK9_01S05"), values.publicBenefit);
    item.setField(QStringLiteral("BK9_01T"), values.withdrawn);
    item.setField(QStringLiteral("BK9_01S401"), WithoutHiddenChars(values.permit));
    item.setField(QStringLiteral("BK9_01S402"), values.date402);
    item.setField(QStringLiteral("BK9_01S403"), values.date403);
    item.setField(QStringLiteral("BK9_01S404"), values.date404);
}

}  // namespace

// Callers pass the caller's own spelling (indexTableName), while lookups use the name rebuilt by
// ItemTarget::table().
void ReportMissingIndexTable(AppContext& context, const QString& table) {
    context.messages().error(QStringLiteral("Hiányzik az %1 adattábla!!!").arg(table),
                             Messages::warningTitle());
}

ItemStore::ItemStore(AppContext& context, ItemTarget target, std::chrono::milliseconds keyPause)
    : context_(context), target_(std::move(target)), keyPause_(keyPause) {}

Database ItemStore::openLapok() const {
    return openDataFile(context_, context_.paths().lapokDb());
}

// Looks the table up under the rebuilt name and reports it under the caller's name; an engine
// error returns false without a message of its own.
bool ItemStore::indexTableExists() {
    try {
        Database blokkod = openDataFile(context_, context_.paths().blokkodDb());
        if (HasIndexTable(blokkod, target_.table())) return true;
        ReportMissingIndexTable(context_, target_.indexTableName);
        return false;
    } catch (const DbError&) {
        return false;
    }
}

bool ItemStore::VA8_9Lap_Ensure() {
    KeyAllocation keys(context_, keyPause_);
    try {
        Database lapok = openLapok();
        Recordset sheets = lapok.openRecordset(kSheetsOfSubmission, {target_.dokKod});
        // The highest print number is read before the lock is taken; a submission with no live
        // sheets gives the new row number 1.
        qint64 lastNumber = 0;
        if (sheets.recordCount() > 0) {
            sheets.moveLast();
            lastNumber = sheets.number(QStringLiteral("PRINTSORSZAM"));
        }
        // The common case, a sheet row already present, returns without touching the lock.
        if (lapok.openRecordset(kItemSheet, {target_.dokKod}).recordCount() > 0) return true;

        // The code only serialises the making of sheet rows among program copies.
        HeldKey lock(keys, kSheetKey);
        // A refused lock stops here; per the header, the key allocation has already told the user.
        if (lock.code() == 0) return false;
        Recordset sheet = lapok.openRecordset(kItemSheet, {target_.dokKod});
        // Another copy made the row while this one waited; the lock is still released, and its
        // result is the answer.
        if (sheet.recordCount() > 0) return lock.release();
        {
            // The inner scope commits the row before the lock is released, so a copy that takes
            // the lock next finds the row in its own re-check.
            Transaction transaction(lapok);
            sheet.addNew();
            sheet.setField(QStringLiteral("DOKKOD"), target_.dokKod);
            sheet.setField(QStringLiteral("TIPUSKOD"), TeaorSheetType());
            sheet.setField(QStringLiteral("PRINTSORSZAM"), lastNumber + 1);
            sheet.update();
            transaction.commit();
        }
        return lock.release();
    } catch (const DbError&) {
        return false;
    }
}

qint32 ItemStore::VA8_9Replace(ItemMode mode, qint32 itemCode, const ItemValues& values) {
    // Browse stores nothing and returns 0 before any file is opened.
    if (mode != ItemMode::New && mode != ItemMode::Change && mode != ItemMode::Delete) return 0;
    const BusyScope busy(context_.busyIndicator());
    const ProgressRun progress(progress_, kReplaceStages);
    int stage = 0;
    // Each passed() adds 2; the full path calls it nine times, so the bar ends exactly at
    // kReplaceStages (18). An early return leaves it short.
    const auto passed = [&progress, &stage] { progress.setValue(stage += 2); };
    try {
        Database files = OpenItemFiles(context_);
        passed();
        ItemIndexRows index(files, target_.table());
        if (!index.exist()) {
            ReportMissingIndexTable(context_, target_.indexTableName);
            return 0;
        }
        passed();

        qint32 code = itemCode;
        if (mode == ItemMode::New) {
            // The code is taken and its key row released at once: an item code
            // is never handed out twice, even when this store is rolled back.
            KeyAllocation keys(context_, keyPause_);
            code = keys.newCodeLong(ItemKeyName());
            // A code of 0 means the key lock was refused; a failed release also stops the store
            // before any row is touched.
            if (code == 0 || !keys.releaseCodeLong(ItemKeyName(), code)) return 0;
        }
        passed();

        // For a new item the recordset only serves addNew, since no row has LAPTETKOD -1 selected.
        // For Change and Delete, a row already marked deleted is not found and goes to the
        // damaged-table message below.
        Recordset item =
            mode == ItemMode::New
                ? files.openRecordset(
                      QStringLiteral("SELECT * FROM VA8_9DATA WHERE LAPTETKOD = -1;"))
                : files.openRecordset(
                      QStringLiteral(
                          "SELECT * FROM VA8_9DATA WHERE LAPTETKOD= ? AND TOROLT = FALSE;"),
                      {code});
        passed();

        // One transaction over both files: the item row and its index row are
        // stored together or not at all.
        Transaction transaction(files);
        if (mode == ItemMode::New) {
            item.addNew();
            item.setField(QStringLiteral("LAPTETKOD"), code);
            item.setField(QStringLiteral("CEGKOD"), target_.cegKod);
            item.setField(QStringLiteral("DOKKOD"), target_.dokKod);
            item.setField(QStringLiteral("TETTIPKOD"), kItemBlock);
            item.setField(QStringLiteral("TOROLT"), false);
        } else if (item.recordCount() == 0) {
            context_.messages().error(
                QStringLiteral("A <<VA8_9Data>> tábla rekordjai sérültek...hívja a programozót!"),
                Messages::warningTitle());
            return 0;
        } else {
            item.moveFirst();
            item.edit();
        }
        passed();
        // Delete only sets TOROLT and leaves the stored values as they were; values is not read in
        // that mode.
        if (mode == ItemMode::Delete)
            item.setField(QStringLiteral("TOROLT"), true);
        else
            writeItemValues(item, values);
        item.update();
        passed();

        // The index row gets the same number as the item row, for example "007" becomes 7.
        const qint64 serial = NumericValue(values.serial);
        bool indexRowFound = true;
        // Change and Delete return false when the index table has no row for the code; New always
        // counts as found.
        if (mode == ItemMode::New)
            index.add(code, target_.lapBkKod, serial, values.withdrawn);
        else if (mode == ItemMode::Change)
            indexRowFound = index.setSerialAndWithdrawn(code, serial, values.withdrawn);
        else
            indexRowFound = index.markDeleted(code);
        // This return leaves the transaction uncommitted, so the item row written above is not
        // kept either.
        if (!indexRowFound) {
            context_.messages().error(
                QStringLiteral("A cég kód táblája megsérült...hívja a programozót!"),
                Messages::warningTitle());
            return 0;
        }
        passed();
        // The engine commits the two files as one: the stages of both pass together.
        transaction.commit();
        passed();
        passed();
        return code;
    } catch (const DbError& error) {
        // The message names deletion for Delete and storing for New and Change, with the engine's
        // reason added by ItemWriteFailureText.
        context_.messages().error(
            ItemWriteFailureText(mode == ItemMode::Delete
                                     ? QStringLiteral("A tétel törlése nem sikerült!")
                                     : QStringLiteral("A tétel tárolása nem sikerült!"),
                                 error),
            Messages::warningTitle());
        return 0;
    }
}

// Selects every row of the submission, live or not and of any block type. Rows whose LAPTETKOD is
// not positive are skipped but still advance the progress bar, whose range is the row count.
bool ItemStore::VA8_9Data_DeleteAll() {
    QString failure = QStringLiteral("A VA8_9Data tételek törlése nem sikerült!");
    try {
        Database files = OpenItemFiles(context_);
        ItemIndexRows index(files, target_.table());
        if (!index.exist()) {
            ReportMissingIndexTable(context_, target_.indexTableName);
            return false;
        }
        Recordset items = files.openRecordset(
            QStringLiteral("SELECT * FROM VA8_9Data WHERE DOKKOD= ?;"), {target_.dokKod});
        const ProgressRun progress(progress_, items.recordCount());
        // The index rows in the same transaction as the items: a failure
        // leaves every item of the submission and every index row as it was.
        Transaction transaction(files);
        int done = 0;
        for (items.moveFirst(); !items.eof(); items.moveNext()) {
            const qint64 code = items.number(QStringLiteral("LAPTETKOD"));
            if (code > 0) {
                // The failure text names the index table only while its rows are being marked, so
                // an engine error there is reported against that table.
                failure = QStringLiteral("A %1 adattábla tételeinek törlése nem sikerült!")
                              .arg(target_.table());
                index.markAllDeleted(code);
                failure = QStringLiteral("A VA8_9Data tételek törlése nem sikerült!");
                items.edit();
                items.setField(QStringLiteral("TOROLT"), true);
                items.update();
            }
            progress.setValue(++done);
        }
        transaction.commit();
        return true;
    } catch (const DbError& error) {
        context_.messages().error(ItemWriteFailureText(failure, error), Messages::warningTitle());
        return false;
    }
}
