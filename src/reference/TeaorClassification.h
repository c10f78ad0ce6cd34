#pragma once

#include <QString>
#include <optional>

// The editions of TEÁOR a company's activities are recorded in: TEÁOR 08
// until 2024, TEÁOR 25 (the Hungarian edition of NACE Rev. 2.1) since 2025.
// TEÁOR 03 is no longer recorded; it stays in the reference file for its key.
enum class TeaorClassification { Teaor08, Teaor25 };

namespace TeaorClassifications {

// "TEÁOR'08", "TEÁOR'25": as KSH writes them, in every text that names one.
QString DisplayName(TeaorClassification classification);

// The short value scripts and settings give: "08", "25".
QString ShortName(TeaorClassification classification);
std::optional<TeaorClassification> FromShortName(const QString& text);

// The table of Feteor.mdb that holds the edition at every level: TEAOR, TEAOR25.
QString Table(TeaorClassification classification);

}  // namespace TeaorClassifications
