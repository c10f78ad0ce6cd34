#pragma once

#include "items/ItemValues.h"
#include "reference/TeaorClassification.h"

#include <QList>
#include <QString>
#include <functional>

class Messages;

// An item as the editor's list shows it, for the repeated-activity check.
struct ListedItem {
    QString line1;
    bool withdrawn = false;
    qint32 itemCode = 0;
};

// The list of the edition the register records new items in, which the
// checks look codes and descriptions up in: each answers whether some entry
// begins with the text. Items of that edition's year are checked; the
// messages name it. A code the list lacks may belong to the other
// classification (a TEÁOR'25 code typed in a TEÁOR'08 register, or the
// other way round): otherClassification names it then, empty otherwise.
struct TeaorLookup {
    TeaorListEdition edition = TeaorClassifications::CurrentEdition(TeaorClassification::Teaor08);
    std::function<bool(const QString& code)> codeKnown;
    std::function<bool(const QString& description)> textKnown;
    std::function<QString(const QString& code)> otherClassification;
};

// How the checks of an item ended, and so what the editor does next.
enum class CheckResult {
    Pass,            // store it
    SerialTooLarge,  // reported; focus on the serial number, entry stays open
    TextMissing,     // reported; focus on the first description line
    DateInvalid,     // reported; focus on the change date
    CodeHidden,      // reported: the code holds a hidden character; focus on the code
    Declined,        // a No to a question about the code or the text: entry stays open
    Abandoned,       // a No to the repeated-activity question: back to browsing
};

// The checks a new or changed item must pass before it is stored, in their
// order: serial number at most 30 000, a description, a change date that
// exists (when one is given; it is normalised in values), a code without
// hidden characters (refused, never changed), a four-character code,
// the code and the description known to the edition in use, no live item with
// the same activity. Errors and questions go to the user here. An empty year
// becomes the year of the edition in use in values. listed is the editor's list in its order; when
// changing, itemCode names the item itself, which never counts as a repeat.
CheckResult CheckItem(Messages& messages, ItemValues& values, ItemMode mode, qint32 itemCode,
                      const QList<ListedItem>& listed, const TeaorLookup& current);
