#include "export/PrintVA89.h"

#include "core/AppContext.h"
#include "core/PercentSteps.h"
#include "export/PrintProgress.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"
#include "store/RowInserter.h"

#include <algorithm>
#include <array>

namespace {

// The pages left by this program copy's previous run go with this run's.
void deleteRunPages(const AppContext& context, Database& db) {
    db.execute(QStringLiteral("DELETE FROM VA8_9 WHERE BELEPKOD = ? OR BELEPKOD = ?;"),
               {context.entryCode, context.previousEntryCode});
}

// The thirteen columns of a slot, by the ending after "BK9_0k".
const std::array<const char*, 13> kSlotColumns = {"P1",  "P2", "S01",  "S06",  "S02",  "S03", "S04",
                                                  "S05", "T",  "S401", "S402", "S403", "S404"};
constexpr int kSlotWidth = static_cast<int>(kSlotColumns.size());

bool isFlagColumn(const char* ending) {
    const QLatin1String end(ending);
    return end == QLatin1String("S04") || end == QLatin1String("S05") || end == QLatin1String("T");
}

QString slotColumn(int slot, const char* ending) {
    return QStringLiteral("BK9_0%1%2").arg(slot).arg(QLatin1String(ending));
}

// A page row: its head, then the five slots one after the other.
namespace Page {
enum : int { EntryCode = 0, Number, Cegkod, Dokkod, Deleted, More, FirstSlot };
constexpr int kWidth = FirstSlot + kItemsPerPage * kSlotWidth;
}  // namespace Page

QStringList pageColumns() {
    QStringList columns{QStringLiteral("BELEPKOD"), QStringLiteral("LapTetKod"),
                        QStringLiteral("CEGKOD"),   QStringLiteral("DOKKOD"),
                        QStringLiteral("TOROLT"),   QStringLiteral("BK9_F")};
    for (int slot = 1; slot <= kItemsPerPage; ++slot)
        for (const char* ending : kSlotColumns) columns << slotColumn(slot, ending);
    return columns;
}

// The items in print order, with the company and submission first and then a
// slot's thirteen columns.
QString itemsQuery() {
    QStringList columns{QStringLiteral("CEGKOD"), QStringLiteral("DOKKOD")};
    for (const char* ending : kSlotColumns) columns << slotColumn(1, ending);
    return QStringLiteral("SELECT ") + columns.join(u',') +
           QStringLiteral(
               " FROM VA8_9DATA WHERE DOKKOD = ? AND  TETTIPKOD = 9 AND BK9_01P2 >= ? "
               "AND BK9_01P2 <= ? AND TOROLT = FALSE ORDER BY BK9_01P2;");
}
constexpr int kItemSlotStart = 2;

// The report marks a flag with 1; the data files store true as -1. An empty
// flag is no mark.
int flagValue(const QVariant& value) {
    if (value.isNull()) return 0;
    const double number = value.typeId() == QMetaType::QString
                              ? value.toString().trimmed().toDouble()
                              : value.toDouble();
    return number != 0.0 ? 1 : 0;
}

// Moves the bar about once per percent: a repaint per item would cost more
// than the rows.
class PrintSteps {
  public:
    PrintSteps(PrintProgress* progress, int total) : progress_(progress), steps_(total) {
        if (progress_ == nullptr) return;
        progress_->setRange(0, total);
        progress_->setValue(0);
        progress_->showBar(true);
    }
    void walked(int count) {
        if (progress_ != nullptr && steps_.reached(count)) progress_->setValue(count);
    }

  private:
    PrintProgress* progress_;
    PercentSteps steps_;
};

// Lays the items out five to a page row and writes the rows; returns the
// number of pages written. Throws DbError when a row cannot be written.
int writePages(const AppContext& context, Database& db, Query& items, int itemCount,
               PrintProgress* progress) {
    RowInserter pages(db, QStringLiteral("VA8_9"), pageColumns());
    PrintSteps steps(progress, itemCount);
    QVariantList page;
    int pageCount = 0;
    int slot = 0;
    int walked = 0;
    bool pending = false;
    while (items.next()) {
        if (pending && slot == kItemsPerPage) {
            page[Page::More] = 1;
            pages.insert(page);
            pending = false;
        }
        if (!pending) {
            page = QVariantList(Page::kWidth);
            page[Page::EntryCode] = context.entryCode;
            page[Page::Number] = ++pageCount;
            page[Page::Cegkod] = items.number(0);
            page[Page::Dokkod] = items.number(1);
            page[Page::Deleted] = false;
            slot = 0;
            pending = true;
        }
        const int base = Page::FirstSlot + slot * kSlotWidth;
        for (int c = 0; c < kSlotWidth; ++c) {
            const QVariant value = items.value(kItemSlotStart + c);
            page[base + c] = isFlagColumn(kSlotColumns[c]) ? QVariant(flagValue(value)) : value;
        }
        ++slot;
        steps.walked(++walked);
    }
    if (pending) pages.insert(page);
    return pageCount;
}

}  // namespace

bool PrintVA89Fill(AppContext& context, int dokkod, std::optional<int> first,
                   std::optional<int> last, PrintProgress* progress) {
    const BusyScope busy(context.busyIndicator());
    Messages& messages = context.messages();
    if (dokkod <= 0) {
        messages.error(QStringLiteral("Valótlan dokumentum kód...hívja a programozót!"),
                       Messages::warningTitle());
        return false;
    }
    if (!first || !last || *first < 0 || *last < 0) {
        messages.error(QStringLiteral("Valótlan ttételkód...hívja a programozót!"),
                       Messages::warningTitle());
        return false;
    }

    std::optional<Database> db;
    try {
        db.emplace(openDataFile(context, context.paths().lapokDb()));
    } catch (const std::exception&) {
        messages.error(QStringLiteral("Az adatbázis megnyitása nem sikerült!"),
                       Messages::warningTitle());
        return false;
    }
    try {
        // The old pages go for good, whatever becomes of the new ones.
        {
            Transaction removal(*db);
            deleteRunPages(context, *db);
            removal.commit();
        }

        const QVariantList range{dokkod, *first, *last};
        Transaction transaction(*db);
        Query count(*db,
                    QStringLiteral("SELECT COUNT(*) FROM VA8_9DATA WHERE DOKKOD = ? AND  TETTIPKOD "
                                   "= 9 AND BK9_01P2 >= ? AND BK9_01P2 <= ? AND TOROLT = FALSE;"),
                    range);
        const int itemCount = count.next() ? static_cast<int>(count.number(0)) : 0;
        int pageCount = 0;
        if (itemCount > 0) {
            Query items(*db, itemsQuery(), range);
            pageCount = writePages(context, *db, items, itemCount, progress);
        }
        if (progress != nullptr) progress->pagesPrepared(pageCount);
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        messages.error(QStringLiteral("Az adatok előkészítése nem sikerült!"),
                       Messages::warningTitle());
        return false;
    }
}

bool PrintVA89Clear(AppContext& context) {
    try {
        Database db = openDataFile(context, context.paths().lapokDb());
        Transaction transaction(db);
        deleteRunPages(context, db);
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        context.messages().error(
            QStringLiteral("A <<VA8_9>> nyomtató file kiürítése nem sikerült!"),
            Messages::warningTitle());
        return false;
    }
}
