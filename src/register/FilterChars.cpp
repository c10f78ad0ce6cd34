/*
 * Character filters for entry values: FilterChars strips numbers down to their digits or removes
 * one character, and the hidden-character functions find, remove or spell out invisible code
 * points. IsHiddenChar is the single test the other three build on.
 */
#include "register/FilterChars.h"

QString FilterChars(const QString& text, QChar character, int mode) {
    // A text of blanks gives empty text before any filtering, while "  5 " still gives "5" in mode
    // 1.
    if (text.trimmed().isEmpty()) return {};
    QString result;
    for (const QChar c : text) {
        // In mode 1 only the ASCII digits count, and the character argument is ignored.
        const bool keep = mode == 1 ? (c >= u'0' && c <= u'9') : c != character;
        if (keep) result += c;
    }
    return result;
}

bool IsHiddenChar(QChar c) {
    // Other_Control covers the C0 and C1 controls, tab and line feed among them.
    if (c.category() == QChar::Other_Control) return true;
    const char16_t u = c.unicode();
    return u == 0x061C                      // Arabic letter mark, a bidirectional mark
           || (u >= 0x200B && u <= 0x200F)  // zero-width blank and joiners, LRM, RLM
           || u == 0x2028 || u == 0x2029    // line and paragraph separators
           || (u >= 0x202A && u <= 0x202E)  // embeddings and overrides
           || u == 0x2060                   // word joiner
           || (u >= 0x2066 && u <= 0x2069)  // isolates
           || u == 0xFEFF;                  // byte-order mark, zero-width no-break blank
}

bool HasHiddenChars(const QString& text) {
    for (const QChar c : text)
        if (IsHiddenChar(c)) return true;
    return false;
}

QString WithoutHiddenChars(const QString& text) {
    if (!HasHiddenChars(text)) return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Tab is tested before IsHiddenChar, which would otherwise drop it: "a\tb" becomes "a b".
        if (c == u'\t')
            result += u' ';
        else if (!IsHiddenChar(c))
            result += c;
    }
    return result;
}

QString HiddenCharsShown(const QString& text) {
    QString result;
    for (const QChar c : text) {
        if (IsHiddenChar(c))
            result += QStringLiteral("<U+%1>")
                          .arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0'))
                          .toUpper();
        else
            result += c;
    }
    return result;
}
