#include "app/ServiceWord.h"

namespace {

// Positions in the date text "yyyy.mm.dd" the word is built from, in the order
// their letters are used: day units, month units, year units, day tens. Day
// units and day tens together change on every step from one day to the next,
// month end included (31 → 01 changes the tens), so the word changes daily.
constexpr int kDayUnits = 9;
constexpr int kMonthUnits = 6;
constexpr int kYearUnits = 3;
constexpr int kDayTens = 8;

}  // namespace

QString ServiceWord(const QDate& today, const Settings& settings) {
    const QString date = today.toString(QStringLiteral("yyyy.MM.dd"));
    const auto letter = [&](int position) {
        return settings.serviceLetters.at(date.at(position).digitValue());
    };
    // Joined as: DAY-UNITS (upper) · month-units · fixed[0] · YEAR-UNITS (upper)
    // · day-tens · fixed[1].
    QString word;
    word += letter(kDayUnits).toUpper();
    word += letter(kMonthUnits).toLower();
    word += settings.serviceFixed.at(0).toLower();
    word += letter(kYearUnits).toUpper();
    word += letter(kDayTens).toLower();
    word += settings.serviceFixed.at(1).toLower();
    return word;
}

QString WorkingYear(const QDate& today) {
    return today.toString(QStringLiteral("yyyy"));
}
