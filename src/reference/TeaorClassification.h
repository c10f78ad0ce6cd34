#pragma once

#include <QString>
#include <optional>

class AppContext;

// The editions of TEÁOR a company's activities are recorded in: TEÁOR 08
// until 2024, TEÁOR 25 (the Hungarian edition of NACE Rev. 2.1) since 2025.
// TEÁOR 03 is no longer recorded; it stays in the reference file for its key.
enum class TeaorClassification { Teaor08, Teaor25 };

// One edition of the TEÁOR list as the items editor offers it: the table of
// Feteor.mdb it lives in, the year an item of it is stored with (BK9_01S06),
// its caption beside the code, and its name in the check's messages.
struct TeaorListEdition {
    QString table;     // "TEAOR25", "TEAOR", "OLDTEAOR"
    QString year;      // "25", "08", "03"
    QString caption;   // "TEÁOR 25", "TEÁOR 08", "TEÁOR 03"
    QString listName;  // "TEÁOR25", "TEÁOR08", "TEÁOR03"
};

namespace TeaorClassifications {

// "TEÁOR'08", "TEÁOR'25": as KSH writes them, in every text that names one.
QString DisplayName(TeaorClassification classification);

// The short value scripts and settings give: "08", "25".
QString ShortName(TeaorClassification classification);
std::optional<TeaorClassification> FromShortName(const QString& text);

// The table of Feteor.mdb that holds the edition at every level: TEAOR, TEAOR25.
QString Table(TeaorClassification classification);

// The edition a register of the classification records new items in, and
// the one before it, which it still shows and may look up: TEÁOR 08 and 03
// for a TEÁOR'08 register, TEÁOR 25 and 08 for a TEÁOR'25 one.
TeaorListEdition CurrentEdition(TeaorClassification classification);
TeaorListEdition OlderEdition(TeaorClassification classification);

// Whether the classification has a class of the code (four characters) in the
// program's Feteor.mdb; false when it cannot be read too: a check that asks
// only to say more in a message it gives anyway.
bool HasClass(AppContext& context, TeaorClassification classification, const QString& code);

}  // namespace TeaorClassifications
