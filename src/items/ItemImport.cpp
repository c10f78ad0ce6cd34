#include "items/ItemImport.h"

#include "core/AppContext.h"
#include "items/ItemFiles.h"
#include "items/ItemList.h"
#include "items/ItemStore.h"
#include "items/ItemTables.h"
#include "reference/TeaorBreak.h"
#include "reference/TeaorSplit.h"
#include "register/DateRoutines.h"
#include "register/FilterChars.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"
#include "store/RowInserter.h"

#include <QSet>
#include <algorithm>

namespace {

const QString kBlankDate = QStringLiteral("____.__.__");
const QString kMark = QStringLiteral("X");
constexpr int kItemBlock = 9;

// The columns of another submission's list.
namespace Other {
enum : int { Serial = 0, Code, Year, Line1, Line2, PublicBenefit, Withdrawn, Date };
}

// A column's value; the lists show a missing value as a single blank.
QString column(const ImportSourceRow& row, int index) {
    if (index >= row.columns.size()) return {};
    const QString& text = row.columns.at(index);
    return text.trimmed().isEmpty() ? QString() : text;
}

// A description line as it is stored: without hidden characters, at most a
// line's width.
QString line(const ImportSourceRow& row, int index) {
    return WithoutHiddenChars(column(row, index)).left(TeaorBreak::kLineWidth);
}

bool isBlankDate(const QString& date) {
    return date.trimmed().isEmpty() || date == kBlankDate;
}

// A class as the user reads it: the code and its classification's year.
QString classKey(const QString& code, const QString& year) {
    return code.trimmed() + QStringLiteral(" '") + year.trimmed();
}

// The item a row stands for, without its serial number; keptSerial is the
// row's own number when the mode keeps it, 0 otherwise.
struct RowItem {
    ItemValues values;
    qint64 keptSerial = 0;
};

RowItem itemOf(const ImportSourceRow& row, ImportMode mode, const ImportChoices& choices) {
    RowItem item;
    ItemValues& values = item.values;
    values.date404 = choices.rememberedDate;
    if (mode == ImportMode::OtherSubmission) {
        values.code = column(row, Other::Code).trimmed();
        values.year = column(row, Other::Year).trimmed();
        values.line1 = line(row, Other::Line1);
        values.line2 = line(row, Other::Line2);
        values.publicBenefit = column(row, Other::PublicBenefit).trimmed() == kMark;
        values.withdrawn = column(row, Other::Withdrawn).trimmed() == kMark;
        const qint64 ownSerial = NumericValue(column(row, Other::Serial));
        // A withdrawn item keeps its number, so that the sheet still names the
        // item that was withdrawn; the box of the window withdraws them all anew.
        if (values.withdrawn && !choices.withdrawn) item.keptSerial = ownSerial;
        if (choices.withdrawn) values.withdrawn = true;
        if (choices.keepSerialNumbers) item.keptSerial = ownSerial;
        if (isBlankDate(choices.rememberedDate)) values.date404 = column(row, Other::Date);
        return item;
    }
    values.withdrawn = choices.withdrawn;
    if (row.columns.size() > 2) {
        values.code = column(row, 0).trimmed();
        values.year = column(row, 1).trimmed();
        values.line1 = line(row, 2);
        values.line2 = line(row, 3);
        return item;
    }
    const QString code = column(row, 0).trimmed();
    values.code = code.left(4);
    if (const std::optional<TeaorText> split = SplitTeaorText(code, column(row, 1))) {
        values.line1 = split->line1.left(TeaorBreak::kLineWidth);
        values.line2 = split->line2.left(TeaorBreak::kLineWidth);
    }
    // The conversion key's classes are TEÁOR 08 ones whatever list is chosen.
    if (!values.code.isEmpty())
        values.year = mode == ImportMode::Conversion ? QStringLiteral("08") : choices.listYear;
    return item;
}

// A conversion row the submission already holds as a live TEÁOR 08 item; a
// look-up that fails skips the row too.
// The classes the submission holds as live items that are not withdrawn, as
// code and year ("0111 '08").
QSet<QString> heldClasses(Database& lapok, int dokKod) {
    QSet<QString> held;
    Query items(lapok,
                QStringLiteral("SELECT BK9_01S01, BK9_01S06 FROM VA8_9DATA WHERE TOROLT=FALSE AND "
                               "(BK9_01T IS NULL OR BK9_01T=FALSE) AND DOKKOD = ?;"),
                {dokKod});
    while (items.next()) held.insert(classKey(items.text(0), items.text(1)));
    return held;
}

// Asks whether classes the submission already holds are left out of the
// import; true to leave them out.
bool skipHeld(Messages& messages, const QStringList& shown) {
    return messages.askYesNo(
        QStringLiteral("A beadvány már tartalmazza ezeket a TEÁOR számokat: %1\nKihagyjam őket "
                       "az importból?\n(Igen: kihagyja őket; Nem: még egyszer felveszi őket.)")
            .arg(shown.join(QStringLiteral(", "))),
        QStringLiteral("TEÁOR import"), Msg::Answer::Yes);
}

// The items the rows give, numbered. A number of its own is kept; every other
// item is numbered on from the highest number seen so far, so that a kept
// number never makes the next item repeat one. A class the submission already
// holds is named to the user, who chooses to leave it out or take it again,
// the same on every import path; the wizard also takes a class its list
// repeats only once.
std::optional<std::vector<ItemValues>> itemsToStore(Database& lapok, Messages& messages,
                                                    const ItemTarget& target,
                                                    const std::vector<ImportSourceRow>& rows,
                                                    ImportMode mode, const ImportChoices& choices) {
    std::vector<RowItem> candidates;
    QSet<QString> taken;
    for (const ImportSourceRow& row : rows) {
        if (!IsImportedRow(row, mode)) continue;
        RowItem item = itemOf(row, mode, choices);
        if (mode == ImportMode::Conversion && !choices.withdrawn) {
            const QString code = item.values.code.trimmed();
            if (code.isEmpty() || taken.contains(code)) continue;
            taken.insert(code);
        }
        candidates.push_back(std::move(item));
    }
    // Withdrawing a held class is what a withdrawal is for; after a
    // replacement nothing of the submission is held any more.
    if (!choices.replaceExisting && !candidates.empty()) {
        const QSet<QString> held = heldClasses(lapok, target.dokKod);
        QStringList shown;
        for (const RowItem& item : candidates) {
            const QString key = classKey(item.values.code, item.values.year);
            if (!item.values.withdrawn && held.contains(key) && !shown.contains(key)) shown << key;
        }
        if (!shown.isEmpty() && skipHeld(messages, shown)) {
            std::erase_if(candidates, [&](const RowItem& item) {
                return !item.values.withdrawn &&
                       shown.contains(classKey(item.values.code, item.values.year));
            });
            if (candidates.empty()) {
                messages.show(QStringLiteral("Nincs új tétel: a beadvány a kiválasztott TEÁOR "
                                             "számokat már mind tartalmazza."),
                              QStringLiteral("TEÁOR import"), Msg::Icon::Information);
                return std::nullopt;
            }
        }
    }
    std::vector<ItemValues> items;
    qint64 highest = std::max<qint64>(0, choices.highestSerial);
    for (RowItem& item : candidates) {
        const qint64 serial = item.keptSerial > 0 ? item.keptSerial : highest + 1;
        highest = std::max(highest, serial);
        item.values.serial = QString::number(serial);
        items.push_back(std::move(item.values));
    }
    return items;
}

// Marks every item of the submission deleted, whatever its block, with its
// index rows, inside the transaction of the import.
void deleteExisting(Database& files, ItemIndexRows& index, const ItemTarget& target) {
    Recordset items = files.openRecordset(
        QStringLiteral("SELECT * FROM VA8_9Data WHERE DOKKOD= ? AND TOROLT = FALSE;"),
        {target.dokKod});
    for (items.moveFirst(); !items.eof(); items.moveNext()) {
        const qint64 code = items.number(QStringLiteral("LAPTETKOD"));
        if (code <= 0) continue;
        index.markAllDeleted(code);
        items.edit();
        items.setField(QStringLiteral("TOROLT"), true);
        items.update();
    }
}

// The first code of a taken row that holds a hidden character; nothing when
// none does.
std::optional<QString> hiddenCode(const std::vector<ImportSourceRow>& rows, ImportMode mode) {
    const int codeColumn = mode == ImportMode::OtherSubmission ? Other::Code : 0;
    for (const ImportSourceRow& row : rows) {
        const QString code = column(row, codeColumn);
        if (IsImportedRow(row, mode) && HasHiddenChars(code)) return code;
    }
    return std::nullopt;
}

// The import's writes: hundreds of rows at a time, each table's rows through
// one prepared statement, all in the one transaction over both files.
class ImportRowWriter {
  public:
    ImportRowWriter(Database& files, const ItemIndexRows& index, const ItemTarget& target,
                    ImportMode mode)
        : target_(target),
          withPublicBenefit_(mode == ImportMode::OtherSubmission),
          items_(files, QStringLiteral("VA8_9DATA"), itemColumns(withPublicBenefit_)),
          index_(files, index.name(),
                 {QStringLiteral("TIPUSKOD"), QStringLiteral("LAPTETKOD"),
                  QStringLiteral("LAPBKKOD"), QStringLiteral("BK_P1"), QStringLiteral("BK_P2"),
                  QStringLiteral("MEZONEV"), QStringLiteral("TOROLVE"), QStringLiteral("TOROLT")}) {
    }

    void add(const ImportedItem& imported) {
        const ItemValues& values = imported.values;
        const QVariant serial = NumericValue(values.serial);
        QVariantList item{imported.code, target_.cegKod, target_.dokKod, kItemBlock,
                          kItemBlock,    serial,         values.code,    values.year,
                          values.line1,  values.line2,   values.date404, values.withdrawn,
                          false};
        if (withPublicBenefit_) item << values.publicBenefit;
        items_.insert(item);
        index_.insert({TeaorSheetType(), imported.code, target_.lapBkKod, kItemBlock, serial,
                       QStringLiteral("BK9_01"), values.withdrawn ? 1 : 0, false});
    }

  private:
    // A list import leaves the public-benefit column to its default.
    static QStringList itemColumns(bool withPublicBenefit) {
        QStringList columns{
            QStringLiteral("LAPTETKOD"), QStringLiteral("CEGKOD"),     QStringLiteral("DOKKOD"),
            QStringLiteral("TETTIPKOD"), QStringLiteral("BK9_01P1"),   QStringLiteral("BK9_01P2"),
            QStringLiteral("BK9_01S01"), QStringLiteral("BK9_01S06"),  QStringLiteral("BK9_01S02"),
            QStringLiteral("BK9_01S03"), QStringLiteral("BK9_01S404"), QStringLiteral("BK9_01T"),
            QStringLiteral("TOROLT")};
        if (withPublicBenefit) columns << QStringLiteral("BK9_01S05");
        return columns;
    }

    const ItemTarget& target_;
    const bool withPublicBenefit_;
    RowInserter items_;
    RowInserter index_;
};

}  // namespace

bool IsImportedRow(const ImportSourceRow& row, ImportMode mode) {
    if (mode == ImportMode::List && row.columns.size() > 2) return true;
    return row.ticked;
}

std::optional<std::vector<ImportedItem>> VA9Import_Replace(
    AppContext& context, const ItemTarget& target, const std::vector<ImportSourceRow>& rows,
    ImportMode mode, const ImportChoices& given, const ItemProgress& progress) {
    // The import windows take the change date as typed; a day that does not
    // exist must not reach the items (and from them the tax authority's form).
    ImportChoices choices = given;
    const QString date = NormalizeDateText(choices.rememberedDate);
    if (date.isEmpty()) {
        context.messages().error(
            QStringLiteral("A változás dátuma nem létező nap, kérjük, hogy javítsa: "
                           "évévévév.hóhó.napnap legyen!"),
            Messages::warningTitle());
        return std::nullopt;
    }
    if (date != DateRoutines::kBlankMask) choices.rememberedDate = date;
    // A code is never changed on its way in: an item stored without the
    // character the user cannot see would not be the one the source holds.
    if (const std::optional<QString> code = hiddenCode(rows, mode)) {
        context.messages().error(
            QStringLiteral("Az importálandó tételek között van olyan TEÁOR szám, amely nem "
                           "látható karaktert tartalmaz: [%1]\nA program az ilyen számot nem "
                           "javítja ki magától, ezért egyetlen tételt sem tárolt. Javítsa a "
                           "számot a forrásban, majd ismételje meg az importot.")
                .arg(HiddenCharsShown(*code)),
            Messages::warningTitle());
        return std::nullopt;
    }
    const BusyScope busy(context.busyIndicator());
    const ProgressRun running(progress, static_cast<int>(rows.size()));
    ItemStore store(context, target);
    if (!choices.sheetRowKnown && (!store.indexTableExists() || !store.VA8_9Lap_Ensure()))
        return std::nullopt;
    try {
        Database files = OpenItemFiles(context);
        ItemIndexRows index(files, target.table());
        if (!index.exist()) {
            ReportMissingIndexTable(context, target.indexTableName);
            return std::nullopt;
        }
        const std::optional<std::vector<ItemValues>> chosen =
            itemsToStore(files, context.messages(), target, rows, mode, choices);
        if (!chosen) return std::vector<ImportedItem>{};
        const std::vector<ItemValues>& items = *chosen;

        // The codes are taken before the rows are written: the key table lives
        // in LAPOK.MDB, which the writes below hold until they commit. They are
        // taken as one run under one lock, as hundreds of single takings would
        // cost seconds; a code is never handed out twice, even when the import
        // is rolled back.
        std::vector<ImportedItem> stored;
        stored.reserve(items.size());
        if (!items.empty()) {
            const int count = static_cast<int>(items.size());
            KeyAllocation keys(context);
            const qint32 first = keys.newCodesLong(ItemKeyName(), count);
            if (first == 0 || !keys.releaseCodeLong(ItemKeyName(), first + count - 1))
                return std::nullopt;
            for (int i = 0; i < count; ++i) stored.push_back({first + i, items.at(i)});
        }

        // One transaction over both files: the engine commits every item row
        // and every index row of the import, or none of them.
        Transaction transaction(files);
        if (choices.replaceExisting) deleteExisting(files, index, target);
        ImportRowWriter writer(files, index, target, mode);
        int done = 0;
        for (const ImportedItem& imported : stored) {
            writer.add(imported);
            running.setValue(++done);
        }
        transaction.commit();
        return stored;
    } catch (const DbError& error) {
        context.messages().error(
            ItemWriteFailureText(QStringLiteral("Az adatimport nem sikerült!"), error),
            Messages::warningTitle());
        return std::nullopt;
    }
}

std::optional<std::vector<QStringList>> ReadSubmissionItemsForImport(AppContext& context,
                                                                     int dokKod) {
    try {
        Database lapok = openDataFile(context, context.paths().lapokDb());
        Query items(lapok,
                    QStringLiteral("SELECT BK9_01P2,BK9_01S01,BK9_01S06,BK9_01S02,BK9_01S03,"
                                   "BK9_01S05,BK9_01T,BK9_01S404 FROM VA8_9Data WHERE DOKKOD = ? "
                                   "AND TETTIPKOD = 9 AND TOROLT = FALSE ORDER BY BK9_01P2;"),
                    {dokKod});
        std::vector<QStringList> rows;
        const auto text = [](const QString& value) {
            return value.isEmpty() ? QStringLiteral(" ") : value;
        };
        const auto mark = [&items](int index) {
            return items.value(index).toBool() ? kMark : QStringLiteral(" ");
        };
        while (items.next()) {
            rows.push_back({SerialCell(items.value(0).toLongLong()), text(items.text(1)),
                            text(items.text(2)), text(items.text(3)), text(items.text(4)), mark(5),
                            mark(6), text(items.text(7))});
        }
        return rows;
    } catch (const DbError&) {
        return std::nullopt;
    }
}
