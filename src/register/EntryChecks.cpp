/*
 * Runs the field checks of the register entry windows and tells the user about the first one that
 * fails. A window builds an EntryChecks through one of the two factories, which fix the wording,
 * the beep flag and the optional working year. It then calls company or submission, and each
 * returns the field to focus, or EntryField::None when every check passed. Messages go through
 * refuse, except tax-number errors, which CheckTaxNumber shows itself.
 */
#include "register/EntryChecks.h"

#include "core/Messages.h"
#include "register/DateRoutines.h"
#include "register/FilterChars.h"
#include "register/TaxNumberCheck.h"

namespace {

bool blankDate(const QString& date) {
    return date.isEmpty() || date == DateRoutines::kBlankMask;
}

}  // namespace

EntryChecks EntryChecks::forGuidedWindows(Messages& messages, const QString& workingYear) {
    return EntryChecks(messages,
                       {QStringLiteral("A cég rövid neve nem lehet üres!"),
                        QStringLiteral("A beadvány rövid neve nem lehet üres!"), true},
                       workingYear);
}

EntryChecks EntryChecks::forRegisterWindow(Messages& messages) {
    return EntryChecks(messages,
                       {QStringLiteral("A cég nyilvántartási neve nem lehet üres!"),
                        QStringLiteral("A beadvány neve nem lehet üres!"), false},
                       std::nullopt);
}

EntryChecks::EntryChecks(Messages& messages, Wording wording, std::optional<QString> workingYear)
    : messages_(messages), wording_(std::move(wording)), workingYear_(std::move(workingYear)) {}

// Shows the message with this window kind's beep setting and passes the field through, so each
// check can end in a single return.
EntryField EntryChecks::refuse(EntryField field, const QString& text) const {
    messages_.show(text, Messages::programTitle(), Msg::Icon::Exclamation, wording_.beep);
    return field;
}

EntryField EntryChecks::company(const CompanyFields& values) const {
    if (values.cegnev.trimmed().isEmpty())
        return refuse(EntryField::CompanyName, wording_.companyNameMissing);
    // Mode 1 keeps the digits only: "24861359-2-42" gives "24861359242", and an untouched mask
    // "________-_-__" gives empty text, so an unfilled tax number is not checked at all.
    const QString digits = FilterChars(values.adoszam, u'-', 1);
    // CheckTaxNumber reports a wrong number itself.
    if (!digits.isEmpty() && CheckTaxNumber(messages_, values.cegnev, digits, 1) != 0)
        return EntryField::TaxNumber;
    return EntryField::None;
}

EntryField EntryChecks::submission(const SubmissionFields& values, QString& normalisedDate) const {
    if (values.doknev.trimmed().isEmpty())
        return refuse(EntryField::SubmissionName, wording_.submissionNameMissing);
    const QString date = values.datum.trimmed();
    if (blankDate(date)) return refuse(EntryField::Date, QStringLiteral("A dátum nem lehet üres!"));
    // The raw text is tested for blankness first, so an empty field and a malformed one get
    // different messages; NormalizeDateText gives empty text for a wrong shape or a day that does
    // not exist.
    const QString normalised = NormalizeDateText(date);
    if (blankDate(normalised))
        return refuse(EntryField::Date,
                      QStringLiteral("A dátum formátuma valószínűleg érvénytelen, kérjük, hogy "
                                     "javítsa: évévévév.hóhó.napnap legyen!"));
    // Written before the year check, so a caller refused for the year still gets the reshaped
    // text: "2012-05-01" with working year "2013" is refused, and normalisedDate holds
    // "2012.05.01".
    normalisedDate = normalised;
    // The year is compared as text, on the first four characters of the normalised date.
    if (workingYear_ && normalised.left(4) != *workingYear_)
        return refuse(EntryField::Date,
                      QStringLiteral("A dátumnak [%1] évre kell esnie!").arg(*workingYear_));
    return EntryField::None;
}
