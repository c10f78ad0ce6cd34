#pragma once

#include "register/RegisterForm.h"

#include <QString>
#include <optional>

class Messages;

// The field an entry check refused, for the window to put the focus there.
enum class EntryField { None, CompanyName, TaxNumber, SubmissionName, Date };

// The checks of the register entry windows before "Tárol", in their order;
// each refusal is told to the user here. The guided windows, which take a
// company or a submission alone, speak of short names, beep with every refusal
// and want the date in the working year; the register window does neither.
class EntryChecks {
  public:
    static EntryChecks forGuidedWindows(Messages& messages, const QString& workingYear);
    static EntryChecks forRegisterWindow(Messages& messages);

    // A name, and a tax number that passes CheckTaxNumber when one is typed.
    EntryField company(const CompanyFields& values) const;
    // A name, and a date in shape (and year). Once the date is found in shape,
    // normalisedDate holds the text the field is to show, whatever follows.
    EntryField submission(const SubmissionFields& values, QString& normalisedDate) const;

  private:
    struct Wording {
        QString companyNameMissing;
        QString submissionNameMissing;
        bool beep = false;
    };

    EntryChecks(Messages& messages, Wording wording, std::optional<QString> workingYear);
    EntryField refuse(EntryField field, const QString& text) const;

    Messages& messages_;
    Wording wording_;
    std::optional<QString> workingYear_;
};
