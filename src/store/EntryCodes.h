#pragma once

#include "store/KeyAllocation.h"

#include <QString>

class AppContext;
class Recordset;

// The entry-code steps of the login: the previous run of this program copy is
// cleaned up after (its print rows purged, the key-table locks it left behind
// repaired) and the new run gets its entry code. The program copy remembers the
// code of its last run in the table BELEP of its own KMT.mdb.
class EntryCodes {
  public:
    enum class Result {
        Success,
        // The previous run's print rows could not be purged: the login stays open.
        PurgeFailed,
        // No entry code could be had or the repair failed: the program ends.
        ExitCheckFailed,
        // KMT.mdb could not be opened exclusively (another copy from this
        // program folder holds it): the login fails without a word.
        KmtDbUnavailable,
    };

    explicit EntryCodes(AppContext& context,
                        std::chrono::milliseconds pause = KeyAllocation::kDefaultPause)
        : context_(context), keys_(context, pause) {}

    // Runs the steps; sets previousEntryCode and entryCode of the context.
    Result run();

    // Deletes the print rows of the previous run (context.previousEntryCode)
    // from LAPOK.MDB of the data folder.
    bool purgeRunPrintRows(const QString& dataFolder);
    // Gets the new entry code, repairs the previous run's locks and stores the
    // new code in the current row of belep.
    bool exitCheck(int previousEntryCode, Recordset& belep);

    const KeyAllocation& keys() const { return keys_; }

  private:
    AppContext& context_;
    KeyAllocation keys_;
};
