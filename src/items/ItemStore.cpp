#include "items/ItemStore.h"

#include "core/AppContext.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"

namespace {

const QString kTitle = QStringLiteral("Figyelem");
const QString kSheetType = QStringLiteral("VA8_9");
const QString kItemKey = QStringLiteral("VA8_9DATA");
const QString kSheetKey = QStringLiteral("LAPOK");
constexpr int kItemBlock = 9;

// The bar of a store runs to 18 in steps of 2, one step per stage.
constexpr int kReplaceStages = 18;

const QString kSheetsOfSubmission =
    QStringLiteral("SELECT * FROM LAPOK WHERE TOROLT=FALSE AND DOKKOD= ? ORDER BY PRINTSORSZAM;");
const QString kItemSheet = QStringLiteral(
    "SELECT * FROM LAPOK WHERE DOKKOD = ? AND TIPUSKOD = 'VA8_9' AND TOROLT = FALSE;");

// Holds a key row's lock and releases it on a path that did not.
class HeldKey {
  public:
    HeldKey(KeyAllocation& keys, const QString& table) : keys_(keys), table_(table) {
        code_ = keys_.newCodeLong(table_);
    }
    ~HeldKey() {
        if (code_ != 0) keys_.releaseCodeLong(table_, code_);
    }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

    qint32 code() const { return code_; }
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

void writeItemValues(Recordset& item, const ItemValues& values) {
    item.setField(QStringLiteral("BK9_01P1"), kItemBlock);
    item.setField(QStringLiteral("BK9_01P2"), NumericValue(values.serial));
    item.setField(QStringLiteral("BK9_01S01"), values.code);
    item.setField(QStringLiteral("BK9_01S06"), values.year);
    item.setField(QStringLiteral("BK9_01S02"), values.line1);
    item.setField(QStringLiteral("BK9_01S03"), values.line2);
    item.setField(QStringLiteral("BK9_01S04"), values.mainActivity);
    item.setField(QStringLiteral("BK9_01S05"), values.publicBenefit);
    item.setField(QStringLiteral("BK9_01T"), values.withdrawn);
    item.setField(QStringLiteral("BK9_01S401"), values.permit);
    item.setField(QStringLiteral("BK9_01S402"), values.date402);
    item.setField(QStringLiteral("BK9_01S403"), values.date403);
    item.setField(QStringLiteral("BK9_01S404"), values.date404);
}

}  // namespace

bool HasIndexTable(const Database& blokkod, const QString& table) {
    if (table.isEmpty()) return false;
    for (const QString& name : blokkod.tableNames()) {
        if (name.startsWith(QLatin1String("MSys"))) continue;
        if (name == table) return true;
    }
    return false;
}

void ReportMissingIndexTable(AppContext& context, const QString& table) {
    context.messages().error(QStringLiteral("Hiányzik az %1 adattábla!!!").arg(table), kTitle);
}

ItemStore::ItemStore(AppContext& context, ItemTarget target, std::chrono::milliseconds keyPause)
    : context_(context), target_(std::move(target)), keyPause_(keyPause) {}

Database ItemStore::openLapok() const {
    return openDataFile(context_, context_.paths().lapokDb());
}

Database ItemStore::openBlokkod() const {
    return openDataFile(context_, context_.paths().blokkodDb());
}

bool ItemStore::indexTableIn(const Database& blokkod) {
    if (HasIndexTable(blokkod, target_.table())) return true;
    ReportMissingIndexTable(context_, target_.indexTableName);
    return false;
}

bool ItemStore::indexTableExists() {
    try {
        return indexTableIn(openBlokkod());
    } catch (const DbError&) {
        return false;
    }
}

bool ItemStore::VA8_9Lap_Ensure() {
    KeyAllocation keys(context_, keyPause_);
    try {
        Database lapok = openLapok();
        Recordset sheets = lapok.openRecordset(kSheetsOfSubmission, {target_.dokKod});
        qint64 lastNumber = 0;
        if (sheets.recordCount() > 0) {
            sheets.moveLast();
            lastNumber = sheets.number(QStringLiteral("PRINTSORSZAM"));
        }
        if (lapok.openRecordset(kItemSheet, {target_.dokKod}).recordCount() > 0) return true;

        // The code only serialises the making of sheet rows among program copies.
        HeldKey lock(keys, kSheetKey);
        if (lock.code() == 0) return false;
        Recordset sheet = lapok.openRecordset(kItemSheet, {target_.dokKod});
        if (sheet.recordCount() > 0) return lock.release();
        {
            Transaction transaction(lapok);
            sheet.addNew();
            sheet.setField(QStringLiteral("DOKKOD"), target_.dokKod);
            sheet.setField(QStringLiteral("TIPUSKOD"), kSheetType);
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
    if (mode != ItemMode::New && mode != ItemMode::Change && mode != ItemMode::Delete) return 0;
    const BusyScope busy(context_.busyIndicator());
    const ProgressRun progress(progress_, kReplaceStages);
    int stage = 0;
    const auto passed = [&progress, &stage] { progress.setValue(stage += 2); };
    try {
        Database lapok = openLapok();
        Database blokkod = openBlokkod();
        passed();
        if (!indexTableIn(blokkod)) return 0;
        const QString table = target_.table();
        passed();

        qint32 code = itemCode;
        if (mode == ItemMode::New) {
            // The code is taken and its key row released at once: an item code
            // is never handed out twice, even when this store is rolled back.
            KeyAllocation keys(context_, keyPause_);
            code = keys.newCodeLong(kItemKey);
            if (code == 0 || !keys.releaseCodeLong(kItemKey, code)) return 0;
        }
        passed();

        Recordset item =
            mode == ItemMode::New
                ? lapok.openRecordset(
                      QStringLiteral("SELECT * FROM VA8_9DATA WHERE LAPTETKOD = -1;"))
                : lapok.openRecordset(
                      QStringLiteral(
                          "SELECT * FROM VA8_9DATA WHERE LAPTETKOD= ? AND TOROLT = FALSE;"),
                      {code});
        Recordset index =
            mode == ItemMode::New
                ? blokkod.openRecordset(QStringLiteral("SELECT * FROM ") + table +
                                        QStringLiteral(" WHERE LAPTETKOD = -1;"))
                : blokkod.openRecordset(
                      QStringLiteral("SELECT * FROM ") + table +
                          QStringLiteral(
                              " WHERE TIPUSKOD = 'VA8_9' AND LAPTETKOD= ? AND TOROLT = FALSE;"),
                      {code});
        passed();

        Transaction lapokTransaction(lapok);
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
                kTitle);
            return 0;
        } else {
            item.moveFirst();
            item.edit();
        }
        passed();
        if (mode == ItemMode::Delete)
            item.setField(QStringLiteral("TOROLT"), true);
        else
            writeItemValues(item, values);
        item.update();
        passed();

        Transaction blokkodTransaction(blokkod);
        const qint64 serial = NumericValue(values.serial);
        if (mode == ItemMode::New) {
            index.addNew();
            index.setField(QStringLiteral("TIPUSKOD"), kSheetType);
            index.setField(QStringLiteral("LAPTETKOD"), code);
            index.setField(QStringLiteral("LAPBKKOD"), target_.lapBkKod);
            index.setField(QStringLiteral("BK_P1"), kItemBlock);
            index.setField(QStringLiteral("BK_P2"), serial);
            index.setField(QStringLiteral("MEZONEV"), QStringLiteral("BK9_01"));
            index.setField(QStringLiteral("TOROLVE"), values.withdrawn ? 1 : 0);
            // The index tables carry no default for TOROLT; a row without it
            // would never be found again by the change and delete look-ups.
            index.setField(QStringLiteral("TOROLT"), false);
        } else if (index.recordCount() == 0) {
            context_.messages().error(
                QStringLiteral("A cég kód táblája megsérült...hívja a programozót!"), kTitle);
            return 0;
        } else {
            index.moveFirst();
            index.edit();
            if (mode == ItemMode::Change) {
                index.setField(QStringLiteral("BK_P2"), serial);
                index.setField(QStringLiteral("TOROLVE"), values.withdrawn ? 1 : 0);
            } else {
                index.setField(QStringLiteral("TOROLT"), true);
            }
        }
        index.update();
        passed();

        // The index file first: the two files are committed one after the other.
        blokkodTransaction.commit();
        passed();
        lapokTransaction.commit();
        passed();
        return code;
    } catch (const DbError&) {
        return 0;
    }
}

bool ItemStore::VA8_9Data_DeleteAll() {
    QString failure = QStringLiteral("A VA8_9Data tételek törlése nem sikerült!");
    try {
        Database lapok = openLapok();
        Database blokkod = openBlokkod();
        if (!indexTableIn(blokkod)) return false;
        const QString table = target_.table();
        Recordset items = lapok.openRecordset(
            QStringLiteral("SELECT * FROM VA8_9Data WHERE DOKKOD= ?;"), {target_.dokKod});
        const ProgressRun progress(progress_, items.recordCount());
        Transaction transaction(lapok);
        int done = 0;
        for (items.moveFirst(); !items.eof(); items.moveNext()) {
            const qint64 code = items.number(QStringLiteral("LAPTETKOD"));
            if (code > 0) {
                failure =
                    QStringLiteral("A %1 adattábla tételeinek törlése nem sikerült!").arg(table);
                Recordset index = blokkod.openRecordset(
                    QStringLiteral("SELECT * FROM ") + table +
                        QStringLiteral(" WHERE TIPUSKOD='VA8_9' AND LAPTETKOD= ?;"),
                    {code});
                if (index.recordCount() > 0) {
                    index.moveFirst();
                    index.edit();
                    index.setField(QStringLiteral("TOROLT"), true);
                    index.update();
                }
                failure = QStringLiteral("A VA8_9Data tételek törlése nem sikerült!");
                items.edit();
                items.setField(QStringLiteral("TOROLT"), true);
                items.update();
            }
            progress.setValue(++done);
        }
        transaction.commit();
        return true;
    } catch (const DbError&) {
        context_.messages().error(failure, kTitle);
        return false;
    }
}
