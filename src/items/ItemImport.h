#pragma once

#include "items/ItemProgress.h"
#include "items/ItemTarget.h"
#include "items/ItemValues.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class AppContext;

// The lists VA9Import_Replace reads, by the way their columns are laid out.
enum class ImportMode {
    // Row text the code; then either the description (the master list), or
    // year, line 1 and line 2 (the clipboard import list).
    List = 1,
    // Another submission's items: serial number, code, year, line 1, line 2,
    // "X" public benefit, "X" withdrawn, change date.
    OtherSubmission = 3,
    // The conversion key's result list: code and description.
    Conversion = 4,
};

// One row of a source list as its window shows it: the row text first.
struct ImportSourceRow {
    QStringList columns;
    bool ticked = false;  // the row's tick box shows the tick
};

// What the items editor holds while an import runs.
struct ImportChoices {
    QString rememberedDate;          // the import window's date field, "____.__.__" when untouched
    bool withdrawn = false;          // the import window's "Törölve:" box
    bool keepSerialNumbers = false;  // "Tételsorszámok megtartása" (another submission only)
    QString listYear = QStringLiteral("08");  // the edition chosen with TEAOR_Style
    bool sheetRowKnown = false;               // the editor has found or made the sheet row
    qint64 highestSerial = 0;  // the serial number of the editor's last item, 0 for none
    // The submission's present items are deleted in the same transactions that
    // store the new ones, so that a failed import leaves them in place.
    bool replaceExisting = false;
};

// One stored item, for the editor's list.
struct ImportedItem {
    qint32 code = 0;
    ItemValues values;
};

// True when the row is taken in this mode: lists of two columns and the lists
// of another submission and of the conversion key give only their ticked rows,
// the clipboard list every row.
bool IsImportedRow(const ImportSourceRow& row, ImportMode mode);

// The store of every import: adds the taken rows as new items of the
// submission, numbered on from the highest serial number, and writes the item
// and index rows in one transaction over both files, so that either every row
// is stored or none, in both files (and with replaceExisting, the old items
// stay when the new ones fail). Descriptions are stored without hidden
// characters; a code holding one is refused, never changed, and nothing is
// stored. Returns the stored items in the order of the source, or nothing
// after a failure, which is always reported (refused key locks by the key
// allocation).
std::optional<std::vector<ImportedItem>> VA9Import_Replace(
    AppContext& context, const ItemTarget& target, const std::vector<ImportSourceRow>& rows,
    ImportMode mode, const ImportChoices& choices, const ItemProgress& progress = {});

// The live items of block 9 of a submission, as the list of another
// submission shows them (eight columns, missing values as a blank), by serial
// number; nothing when the data file cannot be read.
std::optional<std::vector<QStringList>> ReadSubmissionItemsForImport(AppContext& context,
                                                                     int dokKod);
