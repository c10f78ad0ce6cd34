#include "export/XmlValues.h"

#include "store/DbError.h"
#include "store/Query.h"
#include "store/Recordset.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

QStringView trailingBlanksOff(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    return text.left(end);
}

// The length of the first count characters, shortened so that the cut never
// splits what the reader sees as one character (a flag, a letter with a
// combining accent).
qsizetype unitsOfFirstChars(QStringView text, int count) {
    qsizetype units = 0;
    for (int chars = 0; chars < count && units < text.size(); ++chars)
        units += text[units].isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    if (units >= text.size()) return units;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(units);
    if (!graphemes.isAtBoundary()) units = std::max<qsizetype>(graphemes.toPreviousBoundary(), 0);
    return units;
}

// The form's description field holds this many characters.
constexpr int kDescriptionChars = 220;

bool isLineBreakOrTab(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\r';
}

// Characters XML 1.0 cannot hold at all.
bool isForbidden(char16_t c) {
    return (c < 0x20 && !isLineBreakOrTab(c)) || c == 0xFFFE || c == 0xFFFF;
}

bool needsCleaning(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0xFFFE || c.isSurrogate()) return true;
    return false;
}

}  // namespace

namespace XmlValues {

QString trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    return text.mid(begin, end - begin);
}

QString withoutTrailingBlanks(const QString& text) {
    return trailingBlanksOff(text).toString();
}

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') digits += c;
    return digits;
}

QString firstChars(const QString& text, int count) {
    return text.left(unitsOfFirstChars(text, count));
}

QString xmlText(const QString& text) {
    if (!needsCleaning(text)) return text;
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isLineBreakOrTab(c)) {
            if (i == 0 || !isLineBreakOrTab(text[i - 1].unicode())) clean += u' ';
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                clean += text[i];
                clean += text[++i];
            }
        } else if (!QChar::isLowSurrogate(c) && !isForbidden(c)) {
            clean += QChar(c);
        }
    }
    return clean;
}

}  // namespace XmlValues

namespace {

using namespace XmlValues;

QString required(const Recordset& row, const QString& column) {
    const auto value = row.field(column);
    if (!value) throw XmlValueMissing(column);
    return value->toString();
}

}  // namespace

XmlSubmission XmlSubmissionOf(const Recordset& row) {
    XmlSubmission submission;
    submission.cegkod = static_cast<int>(row.number(QStringLiteral("CEGKOD")));
    submission.date = digitsOf(row.text(QStringLiteral("DOKDATUM")));
    submission.signatory = firstChars(trimmed(xmlText(row.text(QStringLiteral("ALAIRO")))), 40);
    submission.place = firstChars(trimmed(xmlText(row.text(QStringLiteral("HELYSEG")))), 30);
    return submission;
}

XmlCompany XmlCompanyOf(const Recordset& row) {
    XmlCompany company;
    const QString name = withoutTrailingBlanks(xmlText(row.text(QStringLiteral("CNEV1")))) + u' ' +
                         withoutTrailingBlanks(xmlText(row.text(QStringLiteral("CNEV2")))) + u' ' +
                         withoutTrailingBlanks(xmlText(row.text(QStringLiteral("CNEV3"))));
    company.name = firstChars(trimmed(name), 50);
    company.taxNumber = digitsOf(trimmed(required(row, QStringLiteral("ADOSZAM"))));
    company.registrationNumber = digitsOf(trimmed(required(row, QStringLiteral("CEGJEGYZEKSZAM"))));
    return company;
}

namespace {

int columnOf(const Query& rows, const QString& name) {
    const int column = rows.columnIndex(name);
    if (column < 0) throw DbError(QStringLiteral("Nincs ilyen mező: %1").arg(name));
    return column;
}

QString textAt(const Query& rows, int column) {
    return rows.text(column);
}

// Whether the UTF-8 text holds a printable ASCII character other than a blank
// (0x21 to 0x7F): one that the cleaning keeps and the trimming leaves.
bool hasVisibleAscii(QByteArrayView utf8) {
    return std::any_of(utf8.begin(), utf8.end(), [](char c) {
        return static_cast<uchar>(c) > 0x20 && static_cast<uchar>(c) < 0x80;
    });
}

// A yes/no column as the engine reads it: -1 (or any number but 0), or the text "true".
bool isSet(const Query& rows, int column) {
    if (rows.isNull(column)) return false;
    if (rows.isInteger(column)) return rows.number(column) != 0;
    if (rows.isReal(column)) return rows.real(column) != 0.0;
    const QString text = rows.text(column).trimmed();
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.toLongLong() != 0;
}

QString requiredAt(const Query& rows, int column) {
    if (rows.isNull(column)) throw XmlValueMissing(rows.columnName(column));
    return rows.text(column);
}

}  // namespace

XmlItemReader::XmlItemReader(const Query& rows)
    : rows_(rows),
      code_(columnOf(rows, QStringLiteral("BK9_01S01"))),
      line1_(columnOf(rows, QStringLiteral("BK9_01S02"))),
      line2_(columnOf(rows, QStringLiteral("BK9_01S03"))),
      mainActivity_(columnOf(rows, QStringLiteral("BK9_01S04"))),
      withdrawn_(columnOf(rows, QStringLiteral("BK9_01T"))),
      date_(columnOf(rows, QStringLiteral("BK9_01S404"))) {}

bool XmlItemReader::isLiveMainActivity() const {
    return isSet(rows_, mainActivity_) && !isSet(rows_, withdrawn_);
}

QString XmlItemReader::description() const {
    // Built in one piece: a submission may have thousands of items.
    const QString line1 = xmlText(textAt(rows_, line1_));
    const QString line2 = xmlText(textAt(rows_, line2_));
    const QStringView first = trailingBlanksOff(line1);
    QStringView second = trailingBlanksOff(line2);
    qsizetype begin = 0;
    while (begin < first.size() && first[begin] == u' ') ++begin;
    QString joined;
    if (begin < first.size()) {
        joined.reserve(first.size() - begin + 1 + second.size());
        joined += first.mid(begin);
        joined += u' ';
    } else {
        // Only blanks before the second line: they all go with the trimming.
        while (!second.isEmpty() && second.front() == u' ') second = second.mid(1);
    }
    joined += second;
    joined.truncate(trailingBlanksOff(joined).size());
    joined.truncate(unitsOfFirstChars(joined, kDescriptionChars));
    return joined;
}

bool XmlItemReader::hasDescription() const {
    const QByteArrayView line1 = rows_.utf8(line1_);
    const QByteArrayView line2 = rows_.utf8(line2_);
    // A text of no more UTF-16 units than these bytes is never cut, so a kept
    // character in it leaves the description non-empty. Anything else (only
    // accented letters, or long enough to be cut) is decided by building it.
    if (line1.size() + 1 + line2.size() <= kDescriptionChars &&
        (hasVisibleAscii(line1) || hasVisibleAscii(line2)))
        return true;
    return !description().isEmpty();
}

XmlItem XmlItemReader::item(const QString& description) const {
    XmlItem item;
    item.marker = isSet(rows_, withdrawn_) ? QStringLiteral("T") : QStringLiteral("U");
    item.code = trimmed(xmlText(requiredAt(rows_, code_)));
    item.description = description;
    item.date = digitsOf(requiredAt(rows_, date_));
    return item;
}
