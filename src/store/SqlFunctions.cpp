/*
 * Registers on an SQLite connection what the program's Jet statements need: a NOCASE collation
 * that folds case across Unicode, a LIKE with Jet's wildcards * ? # and [..], and the functions
 * Val, CInt and Mid. The collation and LIKE work straight on UTF-8 bytes through nextCodePoint and
 * fold, while Val, CInt and Mid go through QString. registerOn must run on each connection before
 * any statement that uses these names, since it takes over SQLite's own NOCASE and like there.
 */
#include "store/SqlFunctions.h"

#include <sqlite3.h>
#include <QChar>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Decodes one UTF-8 code point and advances p. Malformed bytes are taken one
// at a time as they are, so that comparison never reads past the end.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
    // The lead byte gives the length: 0xxxxxxx one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four; anything else comes back as its own value. Example: "é" is C3 A9, so cp starts at 0x03
    // and becomes (0x03 << 6) | 0x29 = 0xE9.
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return c;
    }
    // A truncated or broken sequence gives back the lead byte alone, with p moved by one only, so
    // the following bytes are read again as characters of their own.
    if (end - p < extra) return c;
    for (int k = 0; k < extra; ++k) {
        if ((p[k] & 0xC0) != 0x80) return c;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    p += extra;
    return cp;
}

char32_t fold(char32_t cp) {
    // ASCII letters are folded by hand; everything else uses Qt's Unicode case folding, so É and é
    // compare equal.
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return QChar::toCaseFolded(cp);
}

char32_t nextFolded(const unsigned char*& p, const unsigned char* end) {
    return fold(nextCodePoint(p, end));
}

// Compares folded code points one by one: "ABC" against "abd" gives -1 at c < d. When one text
// runs out first, the longer one sorts after.
int compareNoCase(void*, int lenA, const void* a, int lenB, const void* b) {
    auto pa = static_cast<const unsigned char*>(a);
    auto pb = static_cast<const unsigned char*>(b);
    const unsigned char* endA = pa + lenA;
    const unsigned char* endB = pb + lenB;
    while (pa < endA && pb < endB) {
        const char32_t ca = nextFolded(pa, endA);
        const char32_t cb = nextFolded(pb, endB);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (pa < endA) return 1;
    if (pb < endB) return -1;
    return 0;
}

// One Jet character class "[...]" at p (just after "["); advances p past "]".
bool matchClass(const unsigned char*& p, const unsigned char* end, char32_t c) {
    bool negate = false;
    if (p < end && *p == '!') {
        negate = true;
        ++p;
    }
    bool found = false;
    char32_t previous = 0;
    bool havePrevious = false;
    while (p < end && *p != ']') {
        // A '-' makes a range only between a previous character and a next one that is not ']';
        // clearing havePrevious afterwards makes "[a-c-e]" match a, b, c, '-' and e.
        if (*p == '-' && havePrevious && p + 1 < end && p[1] != ']') {
            ++p;
            const char32_t upper = nextFolded(p, end);
            // Both bounds are folded, as c already is, so "[A-C]" matches "b"; ranges compare code
            // points.
            if (c >= previous && c <= upper) found = true;
            havePrevious = false;
            continue;
        }
        previous = nextFolded(p, end);
        havePrevious = true;
        if (previous == c) found = true;
    }
    // A class left open ends at the end of the pattern; the result is flipped when '!' negated it.
    if (p < end) ++p;
    return found != negate;
}

bool likeMatch(const unsigned char* pat, const unsigned char* patEnd, const unsigned char* str,
               const unsigned char* strEnd) {
    while (pat < patEnd) {
        const unsigned char pc = *pat;
        if (pc == '*') {
            while (pat < patEnd && *pat == '*') ++pat;
            if (pat == patEnd) return true;
            // Tries the rest of the pattern at every character boundary, the empty rest included,
            // stepping by code points so that no UTF-8 sequence is split.
            for (const unsigned char* s = str; s <= strEnd;) {
                if (likeMatch(pat, patEnd, s, strEnd)) return true;
                if (s == strEnd) break;
                nextCodePoint(s, strEnd);
            }
            return false;
        }
        // Every pattern item other than '*' takes exactly one text character, so a text that ends
        // first fails.
        if (str >= strEnd) return false;
        const char32_t sc = nextFolded(str, strEnd);
        if (pc == '?') {
            ++pat;
        } else if (pc == '#') {
            ++pat;
            if (sc < '0' || sc > '9') return false;
        } else if (pc == '[') {
            ++pat;
            if (!matchClass(pat, patEnd, sc)) return false;
        } else if (nextFolded(pat, patEnd) != sc) {
            return false;
        }
    }
    // The whole text must be used up: "a*" matches "abc", but "a?" does not.
    return str == strEnd;
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // SQLite calls like(pattern, text[, escape]).
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    (void)argc;
    auto pat = sqlite3_value_text(argv[0]);
    const int patLen = sqlite3_value_bytes(argv[0]);
    auto str = sqlite3_value_text(argv[1]);
    const int strLen = sqlite3_value_bytes(argv[1]);
    // "????" picks the codes of one length, the most frequent pattern of all.
    if (std::all_of(pat, pat + patLen, [](unsigned char c) { return c == '?'; })) {
        int characters = 0;
        for (const unsigned char* s = str; s < str + strLen; ++characters)
            nextCodePoint(s, str + strLen);
        sqlite3_result_int(ctx, characters == patLen ? 1 : 0);
        return;
    }
    sqlite3_result_int(ctx, likeMatch(pat, pat + patLen, str, str + strLen) ? 1 : 0);
}

QString textOf(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// Val: the number at the start of a text; blanks are skipped, as Basic does.
void valFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        // Integer and float arguments are returned unchanged.
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    QString compact;
    // Blanks are removed anywhere in the text, so "1 2 3" reads as 123.
    for (QChar c : textOf(argv[0]))
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') compact += c;
    qsizetype i = 0;
    QString number;
    if (i < compact.size() && (compact[i] == u'-' || compact[i] == u'+')) number += compact[i++];
    bool digits = false, fraction = false;
    // Only ASCII digits count; isDigit alone would also accept digits of other scripts.
    while (i < compact.size() && compact[i].isDigit() && compact[i].unicode() < 128) {
        number += compact[i++];
        digits = true;
    }
    if (i < compact.size() && compact[i] == u'.') {
        number += compact[i++];
        while (i < compact.size() && compact[i].isDigit() && compact[i].unicode() < 128) {
            number += compact[i++];
            digits = fraction = true;
        }
    }
    // An exponent is taken only after digits and only with digits of its own: "1e5" gives the
    // double 100000, while "1e" gives the integer 1.
    if (digits && i < compact.size() && (compact[i] == u'e' || compact[i] == u'E')) {
        QString exponent = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < compact.size() && (compact[j] == u'-' || compact[j] == u'+'))
            exponent += compact[j++];
        bool expDigits = false;
        while (j < compact.size() && compact[j].isDigit() && compact[j].unicode() < 128) {
            exponent += compact[j++];
            expDigits = true;
        }
        if (expDigits) {
            number += exponent;
            fraction = true;
        }
    }
    // A text with no digits, such as "abc", "-" or ".", gives the integer 0.
    if (!digits) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    bool ok = false;
    // A whole number comes back as a 64-bit integer ("007" gives 7); one with a fraction, an
    // exponent or too many digits for qlonglong falls back to a double ("12.50" gives 12.5).
    if (!fraction) {
        const qlonglong value = number.toLongLong(&ok);
        if (ok) {
            sqlite3_result_int64(ctx, value);
            return;
        }
    }
    sqlite3_result_double(ctx, number.toDouble());
}

// CInt: rounds half to even and refuses values outside the 16-bit range.
void cintFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    double value = 0;
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            sqlite3_result_null(ctx);
            return;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            value = sqlite3_value_double(argv[0]);
            break;
        default: {
            bool ok = false;
            // The text is trimmed and a decimal comma is read as a point, so " 2,5 " is 2.5; a
            // text Qt cannot read as a number fails with "Type mismatch".
            value = textOf(argv[0]).trimmed().replace(u',', u'.').toDouble(&ok);
            if (!ok) {
                sqlite3_result_error(ctx, "Type mismatch", -1);
                return;
            }
        }
    }
    const double rounded = std::nearbyint(value);  // default rounding mode: half to even
    // The check comes after rounding: 32767.4 passes as 32767, while 32767.5 rounds to 32768 and
    // overflows.
    if (rounded < -32768 || rounded > 32767) {
        sqlite3_result_error(ctx, "Overflow", -1);
        return;
    }
    sqlite3_result_int(ctx, static_cast<int>(rounded));
}

// Mid(text, start[, length]) with a 1-based start counted in characters.
void midFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A start below 1 is an error; this includes 0, which a NULL start reads as.
    const qlonglong start = sqlite3_value_int64(argv[1]);
    if (start < 1) {
        sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
        return;
    }
    const QString text = textOf(argv[0]);
    // Without a length, -1 makes QString::mid take the rest of the text. Positions are QString
    // ones, counted in UTF-16 units: Mid("Ábc", 2, 1) gives "b".
    const qsizetype length = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
    if (argc > 2 && length < 0) {
        sqlite3_result_error(ctx, "Invalid procedure call or argument", -1);
        return;
    }
    // A start past the end gives an empty text, not an error.
    const QByteArray part = text.mid(start - 1, length).toUtf8();
    sqlite3_result_text(ctx, part.constData(), static_cast<int>(part.size()), SQLITE_TRANSIENT);
}

}  // namespace

namespace SqlFunctions {

void registerOn(sqlite3* db) {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Registering under the name NOCASE replaces SQLite's ASCII-only collation for this
    // connection, so columns declared COLLATE NOCASE fold Unicode case too.
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase);
    // Both arities are registered so that LIKE with an ESCAPE clause also reaches likeFunction;
    // SQLITE_DETERMINISTIC allows these functions in index expressions.
    sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "val", 1, flags, nullptr, valFunction, nullptr, nullptr);
    sqlite3_create_function(db, "cint", 1, flags, nullptr, cintFunction, nullptr, nullptr);
    sqlite3_create_function(db, "mid", 2, flags, nullptr, midFunction, nullptr, nullptr);
    sqlite3_create_function(db, "mid", 3, flags, nullptr, midFunction, nullptr, nullptr);
}

}  // namespace SqlFunctions
