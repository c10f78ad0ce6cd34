#include "reference/ListCollation.h"

#include <QVarLengthArray>

#include <array>

namespace {

// A key is a row of 16-bit weights written high byte first, so that comparing
// keys byte by byte compares the weights: first the primary weight of every
// element (letters, numbers, punctuation), then kLevelSeparator, then their
// accent weights. The separator is below every weight, so a text that is the
// beginning of another sorts first.
constexpr char16_t kLevelSeparator = 0x0001;

// Primary weights, by group: blanks and punctuation, then numbers, then letters.
constexpr char16_t kFirstPunctuation = 0x0010;
constexpr char16_t kOtherSymbol = 0x0100;  // symbols the table does not name
constexpr char16_t kNumber = 0x0200;       // followed by the digit count, then the digits
constexpr char16_t kFirstLetter = 0x1000;
constexpr char16_t kOtherLetters = 0x2000;  // letters outside the Latin script, by code

// Accent weights: the plain letter first, then the accents as the Hungarian
// order has them (a < á, ö < ő, ü < ű).
constexpr char16_t kPlain = 0x0010;
constexpr char16_t kDoubleAcuteOnUmlaut = 0x0011;  // ő, ű: right after ö, ü

// The characters that sort before numbers, in order. Within a row the same
// weight: the no-break space is a blank.
constexpr std::array<std::u16string_view, 50> kPunctuationOrder = {
    u"\t",     u"\n",     u"\v",
    u"\f",     u"\r",     u" \u00A0",
    u"_",      u"-",      u"\u2010\u2011",
    u"\u2012", u"\u2013", u"\u2014",
    u"\u2015", u",",      u";",
    u":",      u"!",      u"?",
    u".",      u"'",      u"\u2018",
    u"\u2019", u"\u201A", u"\"",
    u"\u201C", u"\u201D", u"\u201E",
    u"\u00AB", u"\u00BB", u"(",
    u")",      u"[",      u"]",
    u"{",      u"}",      u"\u00A7",
    u"\u00B6", u"@",      u"*",
    u"/",      u"\\",     u"&",
    u"#",      u"%",      u"`",
    u"^",      u"\u00B0", u"+<=>",
    u"|~",     u"$\u20AC"};

// The Hungarian alphabet, one entry a letter, in order.
constexpr std::array<std::u16string_view, 40> kAlphabet = {
    u"a",  u"b", u"c",  u"cs", u"d", u"dz", u"dzs", u"e", u"f",  u"g", u"gy", u"h", u"i",  u"j",
    u"k",  u"l", u"ly", u"m",  u"n", u"ny", u"o",   u"ö", u"p",  u"q", u"r",  u"s", u"sz", u"t",
    u"ty", u"u", u"ü",  u"v",  u"w", u"x",  u"y",   u"z", u"zs", u"æ", u"ð",  u"þ"};

struct Weights {
    char16_t primary = 0;  // 0: the character takes no part in the order
    char16_t accent = kPlain;
};

char16_t accentWeight(char16_t mark) {
    // The combining marks in the order the accents sort in.
    constexpr std::u16string_view kMarks =
        u"\u0301\u0300\u0306\u0302\u030C\u030A\u0308\u030B\u0303\u0307\u0338\u0327\u0328\u0304";
    const std::size_t at = kMarks.find(mark);
    return static_cast<char16_t>(kDoubleAcuteOnUmlaut + 1 +
                                 (at == std::u16string_view::npos ? kMarks.size() : at));
}

char16_t punctuationWeight(char16_t c) {
    for (std::size_t i = 0; i < kPunctuationOrder.size(); ++i)
        if (kPunctuationOrder[i].find(c) != std::u16string_view::npos)
            return static_cast<char16_t>(kFirstPunctuation + i);
    return 0;
}

constexpr char16_t letterWeight(std::u16string_view letter) {
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        if (kAlphabet[i] == letter) return static_cast<char16_t>(kFirstLetter + 1 + i);
    return 0;
}

// The letters written with several characters, the three-letter one first.
struct MultiLetter {
    std::u16string_view letters;
    char16_t weight;
};
constexpr std::array<MultiLetter, 9> kMultiLetters = {{
    {u"dzs", letterWeight(u"dzs")},
    {u"cs", letterWeight(u"cs")},
    {u"dz", letterWeight(u"dz")},
    {u"gy", letterWeight(u"gy")},
    {u"ly", letterWeight(u"ly")},
    {u"ny", letterWeight(u"ny")},
    {u"sz", letterWeight(u"sz")},
    {u"ty", letterWeight(u"ty")},
    {u"zs", letterWeight(u"zs")},
}};

// Whether a (lower-case) letter can begin one of them.
constexpr bool beginsMultiLetter(char16_t c) {
    switch (c) {
        case u'c':
        case u'd':
        case u'g':
        case u'l':
        case u'n':
        case u's':
        case u't':
        case u'z':
            return true;
        default:
            return false;
    }
}

// The weights of every character up to U+024F (Latin letters with their accents,
// the common punctuation), worked out once.
class WeightTable {
  public:
    WeightTable() {
        for (std::size_t i = 0; i < kPunctuationOrder.size(); ++i)
            for (const char16_t c : kPunctuationOrder[i])
                set(c, {static_cast<char16_t>(kFirstPunctuation + i), kPlain});
        for (char16_t c = 0; c < kSize; ++c) {
            if (table_[c].primary != 0) continue;
            const QChar ch(c);
            if (ch.isLetter())
                table_[c] = letter(ch);
            else if (!ch.isDigit() && ch.isPrint() && !ch.isMark() && c != 0x00AD)
                table_[c] = {kOtherSymbol, kPlain};
        }
        // The two letters the Hungarian alphabet orders on their own, with their long accented
        // forms.
        table_[u'ö'] = table_[u'Ö'] = {letterWeight(u"ö"), kPlain};
        table_[u'ü'] = table_[u'Ü'] = {letterWeight(u"ü"), kPlain};
        table_[u'ő'] = table_[u'Ő'] = {letterWeight(u"ö"), kDoubleAcuteOnUmlaut};
        table_[u'ű'] = table_[u'Ű'] = {letterWeight(u"ü"), kDoubleAcuteOnUmlaut};
    }

    static constexpr char16_t kSize = 0x0250;

    const Weights& operator[](char16_t c) const { return table_[c]; }

  private:
    void set(char16_t c, Weights weights) {
        if (c < kSize) table_[c] = weights;
    }

    // A Latin letter sorts as its letter without accents, the accent second.
    static Weights letter(QChar ch) {
        const QString lower = ch.toLower();
        const QString parts = lower.at(0).decomposition();
        if (parts.size() == 2 && parts.at(1).isMark()) {
            const char16_t base = letterWeight(
                std::u16string_view(reinterpret_cast<const char16_t*>(parts.utf16()), 1));
            if (base != 0) return {base, accentWeight(parts.at(1).unicode())};
        }
        const char16_t own =
            letterWeight(std::u16string_view(reinterpret_cast<const char16_t*>(lower.utf16()), 1));
        if (own != 0) return {own, kPlain};
        // Letters with a stroke or hook (ø, ł, đ) follow their plain letter.
        static constexpr std::u16string_view kStroked = u"øłđħŧƀƚ";
        static constexpr std::u16string_view kPlainOf = u"oldhtbl";
        const std::size_t at = kStroked.find(lower.at(0).unicode());
        if (at != std::u16string_view::npos)
            return {letterWeight(kPlainOf.substr(at, 1)), accentWeight(0x0338)};
        return {static_cast<char16_t>(kOtherLetters + ch.unicode()), kPlain};
    }

    std::array<Weights, kSize> table_{};
};

const WeightTable& weightTable() {
    static const WeightTable table;
    return table;
}

char16_t lowerLatin(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + (u'a' - u'A')) : u;
}

// The Hungarian letter written with several characters that begins at text[i],
// or null.
const MultiLetter* multiLetterAt(QStringView text, qsizetype i) {
    for (const MultiLetter& letter : kMultiLetters) {
        const auto length = static_cast<qsizetype>(letter.letters.size());
        if (i + length > text.size()) continue;
        qsizetype k = 0;
        while (k < length && lowerLatin(text[i + k]) == letter.letters[k]) ++k;
        if (k == length) return &letter;
    }
    return nullptr;
}

// Writes the weights straight into the key's bytes: the primary weights from
// the front, the accent weights into a buffer of their own that is put after
// the separator at the end. A text of n characters has at most 2n + 2 primary
// weights (a number adds its length and marker) and n accent weights.
class KeyWriter {
  public:
    // Writes after what key already holds.
    KeyWriter(QByteArray& key, qsizetype length)
        : key_(key), start_(key.size()), accents_(static_cast<std::size_t>(length) + 1) {
        key_.resize(start_ + static_cast<qsizetype>((2 * length + 3) * 2));
        primary_ = reinterpret_cast<uchar*>(key_.data()) + start_;
    }

    void add(char16_t primary, char16_t accent = kPlain) {
        addPrimary(primary);
        accents_[accentCount_++] = accent;
    }
    void addPrimary(char16_t weight) {
        *primary_++ = static_cast<uchar>(weight >> 8);
        *primary_++ = static_cast<uchar>(weight & 0xFF);
    }

    void finish() {
        addPrimary(kLevelSeparator);
        const qsizetype end = primary_ - reinterpret_cast<uchar*>(key_.data());
        key_.resize(end + static_cast<qsizetype>(accentCount_) * 2);
        auto* out = reinterpret_cast<uchar*>(key_.data()) + end;
        for (std::size_t i = 0; i < accentCount_; ++i) {
            *out++ = static_cast<uchar>(accents_[i] >> 8);
            *out++ = static_cast<uchar>(accents_[i] & 0xFF);
        }
    }

  private:
    QByteArray& key_;
    qsizetype start_;
    uchar* primary_ = nullptr;
    QVarLengthArray<char16_t, 128> accents_;
    std::size_t accentCount_ = 0;
};

// A run of digits sorts by its value: the count of its digits without the
// leading zeros first, then the digits.
int digitOf(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? u - u'0' : c.digitValue();
}

qsizetype addNumber(KeyWriter& key, QStringView text, qsizetype i) {
    qsizetype end = i;
    while (end < text.size() && text[end].isDigit()) ++end;
    qsizetype first = i;
    while (first < end && digitOf(text[first]) == 0) ++first;
    key.add(kNumber);
    key.addPrimary(static_cast<char16_t>(kNumber + (end - first)));
    for (qsizetype k = first; k < end; ++k)
        key.addPrimary(static_cast<char16_t>(kNumber + digitOf(text[k])));
    return end;
}

}  // namespace

QByteArray ListSortKey(const QString& text) {
    QByteArray key;
    AppendListSortKey(text, key);
    return key;
}

void AppendListSortKey(QStringView view, QByteArray& out) {
    const WeightTable& table = weightTable();
    KeyWriter key(out, view.size());
    qsizetype i = 0;
    while (i < view.size()) {
        const QChar c = view[i];
        if (c.isDigit()) {
            i = addNumber(key, view, i);
            continue;
        }
        if (beginsMultiLetter(lowerLatin(c))) {
            if (const MultiLetter* letter = multiLetterAt(view, i)) {
                key.add(letter->weight);
                i += static_cast<qsizetype>(letter->letters.size());
                continue;
            }
            // A doubled first letter of cs, gy, sz, ... is that letter written
            // long: "ssz" sorts as "szsz", "ggy" as "gygy".
            if (i + 1 < view.size() && lowerLatin(c) == lowerLatin(view[i + 1])) {
                if (const MultiLetter* letter = multiLetterAt(view, i + 1)) {
                    key.add(letter->weight);
                    key.add(letter->weight);
                    i += 1 + static_cast<qsizetype>(letter->letters.size());
                    continue;
                }
            }
        }
        const char16_t u = c.unicode();
        if (u < WeightTable::kSize) {
            const Weights& weights = table[u];
            if (weights.primary != 0) key.add(weights.primary, weights.accent);
        } else if (c.isLetter()) {
            key.add(static_cast<char16_t>(u >= kOtherLetters ? u : kOtherLetters + u));
        } else if (c.isSpace()) {
            key.add(table[u' '].primary);
        } else if (const char16_t punctuation = punctuationWeight(u); punctuation != 0) {
            key.add(punctuation);
        } else if (c.isPrint() && !c.isMark()) {
            key.add(kOtherSymbol);
        }
        ++i;
    }
    key.finish();
}

int CompareListTexts(const QString& left, const QString& right) {
    return ListSortKey(left).compare(ListSortKey(right));
}

bool StartsWithIgnoringCase(QStringView text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}
