#pragma once

#include "items/ItemTables.h"

#include <QString>

class AppContext;

// The print list PRINTFORM in this program copy's Cegbej.mdb: what the print
// and export dialog works on. It holds one row per request.

// Replaces the print list with the one submission dokkod. False when the work
// file could not be written; the caller decides what to say.
bool PrintFormSet(AppContext& context, int dokkod);

// What the dialog reads from the print list when it sets itself up.
struct PrintListSummary {
    enum class State { Listed, Empty, Unreadable };
    State state = State::Unreadable;
    int dokkod = 0;         // the submission of the first row
    int otherSheets = 0;    // rows of sheet types other than "VA8_9"
    bool hasTeaor = false;  // a "VA8_9" row is listed
};
PrintListSummary ReadPrintList(AppContext& context);

// The live TEÁOR items of a submission, as the dialog's range area shows them.
struct TeaorItemRange {
    bool readable = false;
    int count = 0;
    int first = 0;  // sequence number of the first item in order
    int last = 0;   // sequence number of the last item in order
};
TeaorItemRange ReadTeaorItemRange(AppContext& context, int dokkod);

// The submission the print list names for the XML export: 0 when it names none,
// -1 when the work file cannot be read.
int PrintListTeaorSubmission(AppContext& context);

// What a print run puts out of the print list: the TEÁOR sheets of this
// program copy's print pages (its entry code's live rows of VA8_9), and how
// many rows of other sheet types the list holds before them, for the status
// line. The sheets go once, however often the list names them.
struct TeaorPagesToPrint {
    bool listed = false;  // the print list names the TEÁOR sheets
    int otherSheetsBefore = 0;
    int pages = 0;
};
// Throws DbError.
TeaorPagesToPrint ReadTeaorPagesToPrint(AppContext& context);
