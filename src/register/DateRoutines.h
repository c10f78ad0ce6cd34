#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Clock;

// The date texts of the program: ten characters "yyyy.mm.dd". Date entry fields
// use the mask "9999.99.99" with "_" as prompt, so an untouched one reads
// "____.__.__".
namespace DateRoutines {
// The text of an untouched date field.
inline const QString kBlankMask = QStringLiteral("____.__.__");
// What DateText gives for a value that is not a date.
inline const QString kBlankDate = QStringLiteral("    .  .  ");
}  // namespace DateRoutines

// Today as "yyyy.mm.dd".
QString TodayText(const Clock& clock);

// The date as "yyyy.mm.dd"; no date (or an invalid one) gives "    .  .  ".
QString DateText(const std::optional<QDate>& date);

// The date a text names, when it reads as one: year, month and day separated by
// ".", "-" or "/" (the day may be followed by a "."), and the day must exist.
std::optional<QDate> ReadDate(const QString& text);

// The check of date fields: "-" and "/" become ".", blanks are dropped, and ten
// characters naming a day that exists must remain. Gives the normalised text,
// the blank mask for an empty field, or empty text for a wrong shape (a partly
// filled field among them) or a day that does not exist.
QString NormalizeDateText(const QString& text);
