#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class AppContext;

// The companies whose latest submission still carries TEÁOR'08 codes: the
// ones whose activities are yet to be moved to TEÁOR'25, with the classes that
// split in KSH's 08 -> 25 key marked, as only the company can tell which of the
// new classes it really does.
//
// A company's latest submission is its live submission with the latest date
// (DOKDATUM read as the date fields write it); a date that does not read as
// one counts as earlier than any date, and of two submissions of the same date
// the one with the higher code is the later. It still carries TEÁOR'08 codes
// when it has a live item (TETTIPKOD 9) of the '08 edition (BK9_01S06 "08")
// with a code that is not blank and that is not withdrawn (BK9_01T). Deleted
// companies are not listed.

// A TEÁOR'08 code of the latest submission.
struct Code08 {
    QString code;
    bool split = false;  // the key leads it to more than one TEÁOR'25 class
};

struct Company08 {
    int cegkod = 0;
    QString name;            // CEGNEV
    QString registryNumber;  // CEGJEGYZEKSZAM, empty when the field was never filled
    int dokkod = 0;
    QString submissionName;     // DOKNEV
    QString submissionDate;     // DOKDATUM as stored, empty when never filled
    std::vector<Code08> codes;  // each once, in the order of the sheet

    int splitCount() const;
    // The codes as the list shows them, split ones marked: "4791*, 6201".
    QString codesText() const;
    // The row's texts under Companies08::kCaptions; no count where none split.
    QStringList cells() const;
};

namespace Companies08 {

inline const QString kTitle = QStringLiteral("Cégek TEÁOR'08 tevékenységekkel");
// The columns of the list, on the screen and on paper alike.
inline const QStringList kCaptions = {
    QStringLiteral("Cég neve"),           QStringLiteral("Cégjegyzékszám"),
    QStringLiteral("Legutolsó beadvány"), QStringLiteral("Kelt"),
    QStringLiteral("TEÁOR'08 kódok"),     QStringLiteral("Szétváló"),
};
inline const QString kSplitMark = QStringLiteral("*");
inline const QString kSplitLegend = QStringLiteral("* több TEÁOR'25 szakágazatra vált szét");
// What the list says when no company is on it.
inline const QString kNone =
    QStringLiteral("Nincs olyan cég, amelynek legutolsó beadványában TEÁOR'08 kód szerepel.");

// The companies in the program's list order of their names. Nothing when
// LAPOK.MDB or Feteor.mdb could not be read, which has been reported.
std::optional<std::vector<Company08>> Read(AppContext& context);

}  // namespace Companies08
