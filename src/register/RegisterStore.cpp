/*
 * Saves the register window's form. RegisterStore checks the action and target pair with
 * knownCall, and store then routes to one of four save paths. Each path validates the required
 * text, asks for confirmation, opens the data file, writes inside a transaction and marks success.
 * New records first take their codes through NewRegisterCode, outside any transaction. A DbError
 * from any path is caught once in RegisterStore and reported with the company or submission
 * message, plus the server's advice when there is some.
 */
#include "register/RegisterStore.h"

#include "core/AppContext.h"
#include "register/CompanyIndex.h"
#include "register/RegisterPrepare.h"
#include "register/RegisterRows.h"
#include "store/OpenDataFile.h"

namespace {

const QString kTitleFailure = QStringLiteral("HIBA");
const QString kCompanyStoreFailed = QStringLiteral("Nem sikerült a cég tárolása!");
const QString kSubmissionStoreFailed = QStringLiteral("Nem sikerült a beadvány tárolása!");

// Text made only of whitespace counts as empty.
bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

void warn(AppContext& context, const QString& text) {
    context.messages().show(text, Messages::warningTitle(), Msg::Icon::Exclamation);
}

void fail(AppContext& context, const QString& text) {
    context.messages().show(text, kTitleFailure, Msg::Icon::None);
}

bool confirmSave(AppContext& context) {
    return context.messages().askYesNo(QStringLiteral("Elmenti a változásokat?"),
                                       QStringLiteral("Mentés"));
}

// Promotes the work codes, set before confirmation, to current codes, so callers see the stored
// records as the current ones.
void succeeded(AppContext& context) {
    context.currentCegkod = context.workCegkod;
    context.currentDokkod = context.workDokkod;
    context.mindenOK = true;
}

// The key allocation writes on its own connection, and a transaction here takes
// the file's write lock at once: codes are therefore taken before the
// transaction begins. They are released at once, so no key row is held while
// the user answers.
bool storeNewCompany(AppContext& context, const RegisterForm& form) {
    if (blank(form.company.cegnev) || blank(form.submission.doknev)) {
        warn(context,
             QStringLiteral("A 'Cég' és a 'Dokumentum' neve nem lehet üres. Kérjük töltse ki!"));
        return false;
    }
    const int cegkod = NewRegisterCode(context, QStringLiteral("CEGEK"));
    if (cegkod == 0) return false;
    const int dokkod = NewRegisterCode(context, QStringLiteral("DOKUMENTUM"));
    // A failure here leaves the company code already taken, and that code stays used.
    if (dokkod == 0) return false;
    context.workCegkod = cegkod;
    context.workDokkod = dokkod;
    // The work codes are set before the question, so answering No leaves them naming codes that
    // were never stored, while the current codes stay unchanged.
    if (!confirmSave(context)) return false;

    // The company index is ensured before the data file is opened here, and a failure there gets
    // the general company message.
    if (!EnsureCompanyIndex(context)) {
        fail(context, kCompanyStoreFailed);
        return false;
    }
    Database db = openDataFile(context, context.paths().lapokDb());
    Transaction transaction(db);
    // The stored copy has CNEV2 and CNEV3 emptied, whatever the form holds; the form itself is not
    // changed.
    CompanyFields company = form.company;
    company.cnev2.clear();
    company.cnev3.clear();
    if (!RegisterRows::insertCompany(db, cegkod, company)) {
        fail(context, QStringLiteral("Nem sikerült a cég nyilvántartás tárolása!"));
        return false;
    }
    if (!RegisterRows::insertSubmission(db, cegkod, dokkod, form.submission)) {
        fail(context, QStringLiteral("Nem sikerült a beadvány nyilvántartás tárolása!"));
        // Returning here skips the commit and never calls succeeded, so the new codes exist only
        // as work codes.
        return false;
    }
    transaction.commit();
    succeeded(context);
    return true;
}

bool storeNewSubmission(AppContext& context, int target, const RegisterForm& form) {
    if (blank(form.company.cegnev) || blank(form.submission.doknev)) {
        warn(context, QStringLiteral(
                          "A 'Cég' neve és a 'Dokumentum' neve nem lehet üres. Kérjük töltse ki!"));
        return false;
    }
    const int dokkod = NewRegisterCode(context, QStringLiteral("DOKUMENTUM"));
    if (dokkod == 0) return false;
    Database db = openDataFile(context, context.paths().lapokDb());
    int cegkod = context.currentCegkod;
    // For a submission target the company is that of the selected submission; for Sheet it is
    // currentCegkod as it stands.
    if (target == RegisterTarget::Submission) {
        const Recordset selected = RegisterRows::liveSubmission(db, context.currentDokkod);
        cegkod = selected.recordCount() > 0
                     ? static_cast<int>(selected.number(QStringLiteral("CEGKOD")))
                     : 0;
        // A selected submission that is not live ends with false after the new submission code has
        // already been taken.
        if (cegkod == 0) return false;
    }
    context.workCegkod = cegkod;
    context.workDokkod = dokkod;
    if (!confirmSave(context)) return false;

    Transaction transaction(db);
    if (!RegisterRows::insertSubmission(db, cegkod, dokkod, form.submission)) {
        fail(context, QStringLiteral("Nem sikerült a beadvány nyilvántartás tárolása!"));
        return false;
    }
    transaction.commit();
    succeeded(context);
    return true;
}

bool storeCompanyChange(AppContext& context, const RegisterForm& form) {
    const CompanyFields& company = form.company;
    if (blank(company.cegnev) || blank(company.cegjegyzekszam) || blank(company.adoszam)) {
        warn(context, QStringLiteral("A 'Cég' adatai nem lehetnek üresek. Kérem töltse ki!"));
        return false;
    }
    if (!confirmSave(context)) return false;
    Database db = openDataFile(context, context.paths().lapokDb());
    Transaction transaction(db);
    Recordset row = db.openRecordset(
        QStringLiteral("SELECT * FROM CEGEK WHERE CEGKOD= CInt('%1');").arg(context.currentCegkod));
    if (row.recordCount() == 0) return false;
    row.edit();
    row.setField(QStringLiteral("CEGNEV"), company.cegnev);
    row.setField(QStringLiteral("CEGJEGYZEKSZAM"), company.cegjegyzekszam);
    row.setField(QStringLiteral("ADOSZAM"), company.adoszam);
    // BIROSAGNEV is reset to empty on every company change.
    row.setField(QStringLiteral("BIROSAGNEV"), QString(""));
    row.setField(QStringLiteral("CNEV1"), company.cnev1);
    row.setField(QStringLiteral("CNEV2"), company.cnev2);
    row.setField(QStringLiteral("CNEV3"), company.cnev3);
    row.update();
    transaction.commit();
    // Only mindenOK is set, because the current company was edited in place and its codes stay the
    // same.
    context.mindenOK = true;
    return true;
}

bool storeSubmissionChange(AppContext& context, const RegisterForm& form) {
    const SubmissionFields& submission = form.submission;
    if (blank(form.company.cegnev) || blank(submission.doknev)) {
        warn(context, QStringLiteral(
                          "A 'Cég' neve és a 'Dokumentum' neve nem lehet üres. Kérjük töltse ki!"));
        return false;
    }
    if (!confirmSave(context)) return false;
    Database db = openDataFile(context, context.paths().lapokDb());
    Transaction transaction(db);
    Recordset row =
        db.openRecordset(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE DOKKOD= CInt('%1');")
                             .arg(context.currentDokkod));
    if (row.recordCount() == 0) return false;
    row.edit();
    row.setField(QStringLiteral("DOKNEV"), submission.doknev);
    // On a change, the date is written through the record rather than bound into an INSERT.
    row.setField(QStringLiteral("DOKDATUM"), submission.datum);
    row.setField(QStringLiteral("ALAIRO"), submission.alairo);
    row.setField(QStringLiteral("HELYSEG"), submission.helyseg);
    row.update();
    transaction.commit();
    context.mindenOK = true;
    return true;
}

// This relies on knownCall having run first. New is routed by target, and any other action counts
// as Modify: the Company target changes the company, and any other target changes the submission.
bool store(AppContext& context, int action, int target, const RegisterForm& form) {
    if (action == RegisterAction::New && target == RegisterTarget::Company)
        return storeNewCompany(context, form);
    if (action == RegisterAction::New) return storeNewSubmission(context, target, form);
    if (target == RegisterTarget::Company) return storeCompanyChange(context, form);
    return storeSubmissionChange(context, form);
}

bool knownCall(int action, int target) {
    // New accepts targets 1 to 3 and Modify only 1 and 2; every other action, including Delete, is
    // refused here.
    if (action == RegisterAction::New)
        return target >= RegisterTarget::Company && target <= RegisterTarget::Sheet;
    if (action == RegisterAction::Modify)
        return target == RegisterTarget::Company || target == RegisterTarget::Submission;
    return false;
}

}  // namespace

bool RegisterStore(AppContext& context, int action, int target, const RegisterForm& form) {
    if (!knownCall(action, target)) {
        context.messages().error(QStringLiteral("Módosítási hiba - Kérem hívja a programozót!"),
                                 Messages::warningTitle());
        return false;
    }
    try {
        return store(context, action, target, form);
    } catch (const DbError& error) {
        // Nothing was committed. Closing the window in silence would let the
        // user believe the record is stored. A database server says why.
        const bool company = target == RegisterTarget::Company;
        // When the advice is empty, no second line is added; only target Company gets the company
        // message, and Submission and Sheet get the submission message.
        const QString serverAdvice = ServerFailureAdvice(error.sqlState());
        context.messages().show((company ? kCompanyStoreFailed : kSubmissionStoreFailed) +
                                    (serverAdvice.isEmpty() ? QString() : u'\n' + serverAdvice),
                                kTitleFailure, Msg::Icon::Critical, true);
        return false;
    }
}
