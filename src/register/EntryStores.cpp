/*
 * Stores new companies and submissions for the guided entry windows and reports the outcome
 * through AppContext. Each public store wraps a private one that allocates the register code,
 * records it in workCegkod or workDokkod, and inserts the row inside a transaction on the data
 * file. A DbError or a false step becomes a code of 0 and one "HIBA" message. EndGuidedStore then
 * decides from that single result whether the window closes or stays open.
 */
#include "register/EntryStores.h"

#include "core/AppContext.h"
#include "register/CompanyIndex.h"
#include "register/FlowValues.h"
#include "register/RegisterRows.h"
#include "store/OpenDataFile.h"

namespace {

void reportFailure(AppContext& context, const QString& text) {
    context.messages().show(text, QStringLiteral("HIBA"), Msg::Icon::None, true);
}

// Codes come before the transaction: the key allocation writes on its own
// connection, and the transaction holds the file's write lock.
bool storeCompany(AppContext& context, const CompanyFields& company) {
    const int cegkod = NewRegisterCode(context, QStringLiteral("CEGEK"));
    // The code is recorded before it is checked, so a failed allocation already leaves 0, the
    // failure value of NewRegisterCode here.
    context.workCegkod = cegkod;
    if (cegkod == 0) return false;
    if (!EnsureCompanyIndex(context)) return false;
    Database db = openDataFile(context, context.paths().lapokDb());
    // A false return before commit leaves the transaction uncommitted, so the row is not written.
    Transaction transaction(db);
    if (!RegisterRows::insertCompany(db, cegkod, company)) return false;
    transaction.commit();
    return true;
}

bool storeSubmission(AppContext& context, const SubmissionFields& submission) {
    const int dokkod = NewRegisterCode(context, QStringLiteral("DOKUMENTUM"));
    context.workDokkod = dokkod;
    if (dokkod == 0) return false;
    Database db = openDataFile(context, context.paths().lapokDb());
    Transaction transaction(db);
    // The submission is attached to whatever company workCegkod names at this moment, so a company
    // must have been stored or chosen before this runs.
    if (!RegisterRows::insertSubmission(db, context.workCegkod, dokkod, submission)) return false;
    transaction.commit();
    return true;
}

}  // namespace

bool StoreNewCompany(AppContext& context, const CompanyFields& company) {
    bool stored = false;
    try {
        stored = storeCompany(context, company);
    } catch (const DbError&) {
        stored = false;
    }
    if (stored) return true;
    // Reached both on a false step and on a DbError; a code allocated before the failure is
    // dropped here, so callers never see a code whose row may be missing.
    context.workCegkod = 0;
    reportFailure(context, QStringLiteral("Nem sikerült a cég tárolása!"));
    return false;
}

bool StoreNewSubmission(AppContext& context, const SubmissionFields& submission) {
    bool stored = false;
    try {
        stored = storeSubmission(context, submission);
    } catch (const DbError&) {
        stored = false;
    }
    if (stored) return true;
    context.workDokkod = 0;
    reportFailure(context, QStringLiteral("Nem sikerült a beadvány tárolása!"));
    return false;
}

GuidedStoreEnd EndGuidedStore(AppContext& context, bool stored) {
    if (stored) {
        context.windowResult = WindowResult::Stored;
        return GuidedStoreEnd::Stored;
    }
    // The default answer is No, so only an explicit Yes sets WindowResult to Nothing; any other
    // answer keeps the window open with its values.
    const bool leave =
        context.messages().askYesNo(QStringLiteral("Kilépjek az adatbevitelből tárolás nélkül?"),
                                    Messages::programTitle(), Msg::Answer::No, true);
    if (!leave) return GuidedStoreEnd::KeepEditing;
    context.windowResult = WindowResult::Nothing;
    return GuidedStoreEnd::LeaveUnstored;
}
