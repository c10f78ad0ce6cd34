/*
 * Converts between QDate values and the ten-character "yyyy.mm.dd" texts of the entry fields, and
 * checks what users type into them. ReadDate is the one parser: NormalizeDateText reshapes a
 * field's text to the fixed width and then hands it to ReadDate to confirm that the day exists.
 * DateText and TodayText go the other way, and none of these functions keeps state.
 */
#include "register/DateRoutines.h"

#include "core/Clock.h"

#include <QStringList>

using DateRoutines::kBlankDate;
using DateRoutines::kBlankMask;

QString TodayText(const Clock& clock) {
    return DateText(clock.today());
}

QString DateText(const std::optional<QDate>& date) {
    if (!date || !date->isValid()) return kBlankDate;
    return date->toString(QStringLiteral("yyyy.MM.dd"));
}

// Separators are unified before splitting, so "2012-05-01", "2012/05/01" and "2012.05.01." all
// split into three parts; a missing or extra part gives nothing.
std::optional<QDate> ReadDate(const QString& text) {
    QString shape = text.trimmed();
    shape.replace(u'-', u'.').replace(u'/', u'.');
    if (shape.endsWith(u'.')) shape.chop(1);
    const QStringList parts = shape.split(u'.');
    if (parts.size() != 3) return std::nullopt;
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts.at(i);
        // The year may have up to four digits, and month and day up to two; only ASCII digits
        // pass, so "2012.5.1" reads but "+2012.05.01" does not.
        const int longest = i == 0 ? 4 : 2;
        if (part.isEmpty() || part.size() > longest) return std::nullopt;
        for (const QChar c : part)
            if (c < u'0' || c > u'9') return std::nullopt;
        numbers[i] = part.toInt();
    }
    // QDate checks the calendar, so 2013.02.29 or month 13 comes out invalid here.
    const QDate date(numbers[0], numbers[1], numbers[2]);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString NormalizeDateText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == kBlankMask) return kBlankMask;
    QString kept;
    // Only the first ten characters are taken, before blanks are dropped, so a blank inside the
    // date shortens the result: "2012. 05.01" ends as "2012.05.0" and is refused.
    for (const QChar c : trimmed.left(10)) {
        if (c == u'-' || c == u'/')
            kept += u'.';
        else if (!c.isSpace())
            kept += c;
    }
    if (kept.size() != 10) return {};
    if (kept == kBlankMask) return kBlankMask;
    if (kept.contains(u'_')) return {};
    // A date that does not exist (30 February, month 13) would reach the tax
    // authority's form as it stands.
    if (!ReadDate(kept)) return {};
    return kept;
}
