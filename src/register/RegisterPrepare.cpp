/*
 * Prepares the register window's form before it is shown, or carries out a confirmed delete.
 * RegisterPrepare opens the lapokDb data file and dispatches on the action to prepareNew,
 * prepareChange, prepareSubmission or deleteSelected. Those helpers read the selected codes from
 * the context, load live rows into form through RegisterRows, and copy each code they resolve into
 * both the work code and the current code. An unknown action or target is signalled by throwing
 * UnknownCall; that throw and a DbError are caught in one place and reported with the same
 * message.
 */
#include "register/RegisterPrepare.h"

#include "core/AppContext.h"
#include "register/RegisterRows.h"
#include "store/OpenDataFile.h"

namespace {

const QString kNewCompanyCaption = QStringLiteral("Új cég és beadvány nyilvántartásba vétele");
const QString kNewSubmissionCaption = QStringLiteral("Új beadvány nyilvántartásba vétele");
const QString kCompanyChangeCaption = QStringLiteral("Cég nyilvántartási adatok módosítása");
const QString kSubmissionChangeCaption =
    QStringLiteral("Dokumentum nyilvántartási adatok módosítása");

// An empty tag type, thrown only to reach the shared error report at the end of RegisterPrepare.
struct UnknownCall {};

void setCompanyCodes(AppContext& context, int cegkod) {
    context.workCegkod = cegkod;
    context.currentCegkod = cegkod;
}

void setSubmissionCodes(AppContext& context, int dokkod) {
    context.workDokkod = dokkod;
    context.currentDokkod = dokkod;
}

// The company of a live submission into the company block; its code, or 0.
int loadCompanyOfSubmission(Database& db, int dokkod, CompanyFields& fields) {
    const Recordset submission = RegisterRows::liveSubmission(db, dokkod);
    if (submission.recordCount() == 0) return 0;
    // The code is read as a number and narrowed to int. It is returned even when the company row
    // is not live, and in that case the company block keeps its earlier values.
    const int cegkod = static_cast<int>(submission.number(QStringLiteral("CEGKOD")));
    const Recordset company = RegisterRows::liveCompany(db, cegkod);
    if (company.recordCount() > 0) RegisterRows::load(company, fields);
    return cegkod;
}

// The selected submission and its company, both loaded and both made current.
void prepareSubmission(AppContext& context, Database& db, RegisterForm& form) {
    const int dokkod = context.currentDokkod;
    const Recordset submission = RegisterRows::liveSubmission(db, dokkod);
    // A submission that is not live loads nothing and leaves both codes untouched, so the window
    // shows whatever form already held.
    if (submission.recordCount() == 0) return;
    RegisterRows::load(submission, form.submission);
    setSubmissionCodes(context, dokkod);
    const int cegkod = static_cast<int>(submission.number(QStringLiteral("CEGKOD")));
    const Recordset company = RegisterRows::liveCompany(db, cegkod);
    if (company.recordCount() > 0) RegisterRows::load(company, form.company);
    // The company codes are set from the submission's CEGKOD even when that company's row was not
    // loaded.
    setCompanyCodes(context, cegkod);
}

// The selected company and its first live submission.
void prepareCompany(AppContext& context, Database& db, RegisterForm& form) {
    const int cegkod = context.currentCegkod;
    const Recordset company = RegisterRows::liveCompany(db, cegkod);
    if (company.recordCount() == 0) return;
    RegisterRows::load(company, form.company);
    setCompanyCodes(context, cegkod);
    const Recordset submissions = RegisterRows::liveSubmissionsOf(db, cegkod);
    if (submissions.recordCount() == 0) return;
    // Only the row the recordset stands on is loaded, and that row's DOKKOD becomes the work and
    // current submission code.
    RegisterRows::load(submissions, form.submission);
    setSubmissionCodes(context, static_cast<int>(submissions.number(QStringLiteral("DOKKOD"))));
}

void prepareNew(AppContext& context, Database& db, int target, RegisterForm& form) {
    switch (target) {
        case RegisterTarget::Company:
            form.caption = kNewCompanyCaption;
            return;
        case RegisterTarget::Submission:
            form.caption = kNewSubmissionCaption;
            // Only the company block is filled here. The returned code is ignored and no codes
            // change, because storing a new submission looks up the company again.
            loadCompanyOfSubmission(db, context.currentDokkod, form.company);
            return;
        case RegisterTarget::Sheet: {
            form.caption = kNewSubmissionCaption;
            // For a sheet, the company comes straight from currentCegkod, with no submission in
            // between.
            const Recordset company = RegisterRows::liveCompany(db, context.currentCegkod);
            if (company.recordCount() > 0) RegisterRows::load(company, form.company);
            return;
        }
        default:
            // Any other target, including 0, ends in the shared error report.
            throw UnknownCall{};
    }
}

void prepareChange(AppContext& context, Database& db, int target, RegisterForm& form) {
    switch (target) {
        case RegisterTarget::Company:
            form.caption = kCompanyChangeCaption;
            prepareCompany(context, db, form);
            return;
        case RegisterTarget::Submission:
            form.caption = kSubmissionChangeCaption;
            prepareSubmission(context, db, form);
            return;
        default:
            throw UnknownCall{};
    }
}

// Asked before anything is written: the shared file is not held locked against
// the other copies while the user decides.
void deleteSelected(AppContext& context, Database& db, int target) {
    QString question = QStringLiteral("Biztos, hogy törölni kívánja?\r\n");
    if (target == RegisterTarget::Company)
        question += QStringLiteral("A CÉG összes tárolt beadványát törlöm!");
    else if (target == RegisterTarget::Submission)
        question += QStringLiteral("A kijelölt beadványt törlöm!");
    else
        throw UnknownCall{};
    // Answering No, which is also the default answer, returns without touching the file and leaves
    // mindenOK unchanged; that is how a cancel differs from a delete.
    if (!context.messages().askYesNo(question, QStringLiteral("TÖRLÉS"), Msg::Answer::No)) return;

    // Rows are only marked TOROLT, never removed. A company delete marks its submissions in the
    // same transaction, and the commit runs only after both updates have run.
    Transaction transaction(db);
    if (target == RegisterTarget::Company) {
        db.execute(QStringLiteral("UPDATE CEGEK SET TOROLT=True WHERE CEGKOD= ?;"),
                   {context.currentCegkod});
        db.execute(QStringLiteral("UPDATE DOKUMENTUM SET TOROLT=True WHERE CEGKOD= ?;"),
                   {context.currentCegkod});
    } else {
        db.execute(QStringLiteral("UPDATE DOKUMENTUM SET TOROLT=True WHERE DOKKOD= ?;"),
                   {context.currentDokkod});
    }
    transaction.commit();
    context.mindenOK = true;
}

}  // namespace

bool RegisterPrepare(AppContext& context, int action, int target, RegisterForm& form) {
    // Print and Choose need no preparation and succeed without opening the file.
    if (action == RegisterAction::Print || action == RegisterAction::Choose) return true;
    try {
        // The range check runs before the file is opened, so an action such as 0 or 7 never
        // reaches the database.
        if (action < RegisterAction::New || action > RegisterAction::Delete) throw UnknownCall{};
        Database db = openDataFile(context, context.paths().lapokDb());
        switch (action) {
            case RegisterAction::New:
                prepareNew(context, db, target, form);
                break;
            case RegisterAction::Modify:
                prepareChange(context, db, target, form);
                break;
            case RegisterAction::OpenSheets:
                if (target != RegisterTarget::Sheet) throw UnknownCall{};
                prepareSubmission(context, db, form);
                break;
            default:
                // Only Delete reaches this default, because the range check lets through just
                // actions 1 to 4.
                deleteSelected(context, db, target);
                break;
        }
        return true;
    } catch (const UnknownCall&) {
    } catch (const DbError&) {
    }
    // This line is reached only through the two catch clauses; every successful path has already
    // returned true.
    context.messages().error(QStringLiteral("Létrehozási hiba - Kérem hívja a programozót!"),
                             Messages::warningTitle());
    return false;
}
