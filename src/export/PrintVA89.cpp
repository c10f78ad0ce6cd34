#include "export/PrintVA89.h"

#include "core/AppContext.h"
#include "export/PrintProgress.h"
#include "store/OpenDataFile.h"

#include <array>

namespace {

const QString kTitle = QStringLiteral("Figyelem");

// The thirteen columns of a slot, by the ending after "BK9_0k".
const std::array<const char*, 13> kSlotColumns = {"P1",  "P2", "S01",  "S06",  "S02",  "S03", "S04",
                                                  "S05", "T",  "S401", "S402", "S403", "S404"};

bool isFlagColumn(const QString& ending) {
    return ending == QLatin1String("S04") || ending == QLatin1String("S05") ||
           ending == QLatin1String("T");
}

QString slotColumn(int slot, const QString& ending) {
    return QStringLiteral("BK9_0%1%2").arg(slot).arg(ending);
}

QString runPagesQuery(const AppContext& context) {
    return QStringLiteral("SELECT * FROM VA8_9 WHERE BELEPKOD = ") +
           QString::number(context.entryCode) + QStringLiteral(" OR BELEPKOD = ") +
           QString::number(context.previousEntryCode) + u';';
}

void deleteAll(Recordset& rows) {
    rows.moveFirst();
    while (!rows.eof()) {
        rows.deleteCurrent();
        rows.moveNext();
    }
}

// The report marks a flag with 1; the data files store true as -1. An empty
// flag is no mark.
int flagValue(const std::optional<QVariant>& value) {
    if (!value) return 0;
    const double number = value->typeId() == QMetaType::QString
                              ? value->toString().trimmed().toDouble()
                              : value->toDouble();
    return number != 0.0 ? 1 : 0;
}

void copyItemToSlot(const Recordset& items, Recordset& pages, int slot) {
    for (const char* ending : kSlotColumns) {
        const QString end = QLatin1String(ending);
        const auto value = items.field(slotColumn(1, end));
        if (isFlagColumn(end))
            pages.setField(slotColumn(slot, end), flagValue(value));
        else if (value)
            pages.setField(slotColumn(slot, end), *value);
    }
}

void startPage(const AppContext& context, const Recordset& items, Recordset& pages) {
    const int pageNumber = pages.recordCount() + 1;
    pages.addNew();
    pages.setField(QStringLiteral("BELEPKOD"), context.entryCode);
    pages.setField(QStringLiteral("LapTetKod"), pageNumber);
    pages.setField(QStringLiteral("CEGKOD"), items.number(QStringLiteral("CEGKOD")));
    pages.setField(QStringLiteral("DOKKOD"), items.number(QStringLiteral("DOKKOD")));
    pages.setField(QStringLiteral("TOROLT"), false);
}

}  // namespace

bool PrintVA89Pages(AppContext& context, Recordset& pages, Recordset& items,
                    PrintProgress* progress) {
    items.moveFirst();
    if (progress != nullptr) {
        progress->setRange(0, items.recordCount());
        progress->setValue(0);
        progress->showBar(true);
    }
    int walked = 0;
    int slot = 0;
    bool pagePending = false;
    while (!items.eof()) {
        if (progress != nullptr) progress->setValue(++walked);
        if (slot == 0 || slot == kItemsPerPage) {
            startPage(context, items, pages);
            slot = 1;
        } else {
            ++slot;
        }
        pagePending = true;
        copyItemToSlot(items, pages, slot);
        items.moveNext();
        if (slot == kItemsPerPage) {
            if (!items.eof()) pages.setField(QStringLiteral("BK9_F"), 1);
            pages.update();
            pagePending = false;
        }
    }
    if (pagePending) pages.update();
    return true;
}

bool PrintVA89Fill(AppContext& context, int dokkod, std::optional<int> first,
                   std::optional<int> last, PrintProgress* progress) {
    const BusyScope busy(context.busyIndicator());
    Messages& messages = context.messages();
    if (dokkod <= 0) {
        messages.error(QStringLiteral("Valótlan dokumentum kód...hívja a programozót!"), kTitle);
        return false;
    }
    if (!first || !last || *first < 0 || *last < 0) {
        messages.error(QStringLiteral("Valótlan ttételkód...hívja a programozót!"), kTitle);
        return false;
    }

    std::optional<Database> db;
    try {
        db.emplace(openDataFile(context, context.paths().lapokDb()));
    } catch (const std::exception&) {
        messages.error(QStringLiteral("Az adatbázis megnyitása nem sikerült!"), kTitle);
        return false;
    }
    try {
        Recordset pages = db->openRecordset(runPagesQuery(context));
        Recordset items = db->openRecordset(
            QStringLiteral("SELECT * FROM VA8_9DATA WHERE DOKKOD = ") + QString::number(dokkod) +
            QStringLiteral(" AND  TETTIPKOD = 9 AND BK9_01P2 >= ") + QString::number(*first) +
            QStringLiteral(" AND BK9_01P2 <= ") + QString::number(*last) +
            QStringLiteral(" AND TOROLT = FALSE ORDER BY BK9_01P2;"));

        // The old pages go for good, whatever becomes of the new ones.
        {
            Transaction removal(*db);
            deleteAll(pages);
            removal.commit();
        }

        Transaction transaction(*db);
        if (items.recordCount() > 0) PrintVA89Pages(context, pages, items, progress);
        if (progress != nullptr) progress->pagesPrepared(pages.recordCount());
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        messages.error(QStringLiteral("Az adatok előkészítése nem sikerült!"), kTitle);
        return false;
    }
}

bool PrintVA89Clear(AppContext& context) {
    try {
        Database db = openDataFile(context, context.paths().lapokDb());
        Recordset pages = db.openRecordset(runPagesQuery(context));
        Transaction transaction(db);
        deleteAll(pages);
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        context.messages().error(
            QStringLiteral("A <<VA8_9>> nyomtató file kiürítése nem sikerült!"), kTitle);
        return false;
    }
}
