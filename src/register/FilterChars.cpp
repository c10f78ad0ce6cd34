#include "register/FilterChars.h"

QString FilterChars(const QString& text, QChar character, int mode) {
    if (text.trimmed().isEmpty()) return {};
    QString result;
    for (const QChar c : text) {
        const bool keep = mode == 1 ? (c >= u'0' && c <= u'9') : c != character;
        if (keep) result += c;
    }
    return result;
}
