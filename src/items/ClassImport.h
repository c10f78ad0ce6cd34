#pragma once

#include "items/ItemProgress.h"
#include "items/ItemTarget.h"
#include "items/ItemValues.h"
#include "reference/TeaorSearch.h"

#include <optional>
#include <vector>

class AppContext;

// What the TEÁOR master list and the conversion key window hand to the items
// editor: ticked classes (code and name), with the change date and the
// "Törölve:" box of the window.
struct ClassImportRequest {
    std::vector<TeaorClass> rows;  // the ticked rows, top to bottom
    qint64 firstSerial = 1;        // the number after the editor's last item
    QString changeDate;            // the remembered date, as the date field shows it
    bool withdrawn = false;        // the window's "Törölve:" box
    // Rows of the conversion key: always TEÁOR 08, and without "Törölve:" a
    // class the submission already holds as a live 08 item is left out.
    bool conversion = false;
    bool old03 = false;          // the master list is TEÁOR 03 ('03 chosen)
    bool sheetRowKnown = false;  // the editor has found or made the sheet row
};

// One stored item, for the editor's list.
struct ImportedItem {
    qint32 code = 0;
    ItemValues values;
};

// Stores the classes as new items of the submission: serial numbers go on
// from firstSerial, the name is split into the two lines at its break mark,
// the year is "08" (or "03" for the TEÁOR 03 master list) when there is a code.
// The item and index rows are written in one transaction per file, so that
// either every row is stored or none. Returns the stored items, or nothing
// when the import failed (a missing index table and refused key locks have
// been reported).
std::optional<std::vector<ImportedItem>> ImportTeaorClasses(AppContext& context,
                                                            const ItemTarget& target,
                                                            const ClassImportRequest& request,
                                                            const ItemProgress& progress = {});
