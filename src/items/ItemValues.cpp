#include "items/ItemValues.h"

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

qint64 NumericValue(const QString& text) {
    qint64 value = 0;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // Five digits at most come from the fields; the cap only keeps a pasted
    // run of digits from overflowing.
    constexpr qint64 kCap = Q_INT64_C(100000000000);
    for (; i < text.size() && isAsciiDigit(text.at(i)); ++i) {
        if (value < kCap) value = value * 10 + (text.at(i).unicode() - u'0');
    }
    return negative ? -value : value;
}
