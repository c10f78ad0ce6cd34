/*
 * Converts between items and clipboard text in both directions. exportLine builds one item's line
 * from its code, year, two description lines and tags, and exportText joins those lines. On the
 * way in, readByNumbers looks up each line's first four characters in the MasterLookup.
 * readByDescriptions gathers the cleaned text into paragraphs and looks each one up by its first
 * line. Both readers ask through Messages on a miss and stop at the first No, keeping what they
 * have already read.
 */
#include "items/ClipboardText.h"

#include "core/Messages.h"
#include "reference/TeaorBreak.h"
#include "reference/TeaorSplit.h"
#include "register/FilterChars.h"

namespace {

// The unfilled date field's mask; exportLine writes no date tag for it.
const QString kBlankDate = QStringLiteral("____.__.__");
const QString kGap = QStringLiteral("    ");
constexpr int kCodeWidth = 4;
// A description is looked up by the beginning of its first line only, as far
// as the master list's texts and a clerk's copy usually agree.
constexpr int kLookUpWidth = 30;

QString tag(const QString& text) {
    return kGap + QStringLiteral("<<") + text + QStringLiteral(">>");
}

// "Értelmetlen TEÁOR: …" with "Folytassam a beolvasást?"; true to go on.
bool goOn(Messages& messages, const QString& text) {
    return messages.askYesNo(
        QStringLiteral("Értelmetlen TEÁOR: ") + text + QStringLiteral("\nFolytassam a beolvasást?"),
        Messages::programTitle(), Msg::Answer::Yes, true);
}

// A code with a hidden character is refused: read without it, it would be a
// code nobody wrote. True to go on.
bool goOnWithout(Messages& messages, const QString& code) {
    return messages.askYesNo(QStringLiteral("A TEÁOR szám nem látható karaktert tartalmaz: [%1]\n"
                                            "A program az ilyen számot nem javítja ki magától, "
                                            "ezt a sort nem olvassa be.\nFolytassam a "
                                            "beolvasást?")
                                 .arg(HiddenCharsShown(code)),
                             Messages::programTitle(), Msg::Answer::Yes, true);
}

// Lone LF line ends as CR LF, nothing else changed.
QString withCrLf(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A CR is added only where none stands right before the LF, so "a\nb\r\nc" becomes
        // "a\r\nb\r\nc", and an LF at the very start also gains one.
        if (c == QLatin1Char('\n') && (i == 0 || text.at(i - 1) != QLatin1Char('\r')))
            result += QLatin1Char('\r');
        result += c;
    }
    return result;
}

ClipboardText::ReadItem itemOf(const TeaorClass& found, const QString& year) {
    ClipboardText::ReadItem item;
    item.code = found.code.trimmed();
    // If the name cannot be split, both lines stay empty and only code and year are filled.
    if (const std::optional<TeaorText> split = SplitTeaorText(item.code, found.name)) {
        item.line1 = split->line1;
        item.line2 = split->line2;
    }
    item.year = year;
    return item;
}

// The paragraph as the first and second description line: a text longer than
// a line breaks before its last word.
ClipboardText::ReadItem paragraphItem(const QString& paragraph, const QString& year) {
    ClipboardText::ReadItem item;
    const QString trimmed = paragraph.trimmed();
    if (trimmed.size() > TeaorBreak::kLineWidth) {
        const qsizetype lastBlank = trimmed.lastIndexOf(QLatin1Char(' '));
        // A long text with no blank goes whole into the second line, leaving the first empty;
        // otherwise a text "A B C" longer than a line gives "A B" and "C".
        if (lastBlank < 0) {
            item.line2 = trimmed;
        } else {
            item.line1 = trimmed.left(lastBlank).trimmed();
            item.line2 = trimmed.mid(lastBlank + 1).trimmed();
        }
    } else {
        item.line1 = trimmed;
    }
    item.year = year;
    return item;
}

}  // namespace

namespace ClipboardText {

QString exportLine(const ItemValues& item) {
    // leftJustified pads but never cuts, so a longer code keeps every character. Example: code
    // "123", year "08" and lines "x" and "" give "123  '08    x " before any tags.
    QString line = item.code.trimmed().leftJustified(kCodeWidth, QLatin1Char(' '));
    const QString year = item.year.trimmed();
    line += year.isEmpty() ? QStringLiteral("     ") : QStringLiteral(" '") + year;
    line += kGap + item.line1.trimmed() + QLatin1Char(' ') + item.line2.trimmed();
    const QString permit = item.permit.trimmed();
    if (!permit.isEmpty()) line += tag(permit);
    const QString date = item.date404.trimmed();
    if (!date.isEmpty() && date != kBlankDate) line += tag(date);
    if (item.withdrawn) line += kGap + QStringLiteral("<<Törölve>>");
    return line;
}

QString exportText(const std::vector<ItemValues>& items) {
    QString text;
    for (const ItemValues& item : items) {
        if (item.code.isEmpty()) continue;
        // The line end is written before each line, so a non-empty text begins with CR LF.
        text += kLineEnd;
        text += exportLine(item);
    }
    return text;
}

QString cleanIncoming(const QString& text) {
    const QString lines = withCrLf(text);
    QString clean;
    clean.reserve(lines.size());
    for (const QChar c : lines) {
        // Line ends and tabs are tested before IsHiddenChar, so whatever that test says of them,
        // line ends are kept and tabs become blanks.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            clean += c;
        else if (c == QLatin1Char('\t'))
            clean += QLatin1Char(' ');
        else if (!IsHiddenChar(c))
            clean += c;
    }
    return clean;
}

std::vector<ReadItem> readByNumbers(Messages& messages, const QString& text, MasterLookup& master,
                                    const QString& year) {
    std::vector<ReadItem> items;
    // Every line end becomes a single CR, which is then the only separator; empty lines give an
    // empty code and are skipped.
    QString withoutLf = withCrLf(text);
    withoutLf.remove(QLatin1Char('\n'));
    // A byte-order mark before the text tells its encoding; it is no part of
    // the first line.
    if (withoutLf.startsWith(QChar(0xFEFF))) withoutLf.remove(0, 1);
    for (const QString& line : withoutLf.split(QLatin1Char('\r'))) {
        const QString code = line.left(kCodeWidth);
        if (code.isEmpty()) continue;
        // The raw text is tested, not cleanIncoming's output, so a hidden character is caught here
        // instead of being silently dropped. No stops the reading; Yes skips only this line.
        if (HasHiddenChars(code)) {
            if (!goOnWithout(messages, code)) break;
            continue;
        }
        if (const std::optional<TeaorClass> found = master.findCode(code)) {
            items.push_back(itemOf(*found, year));
        } else if (!goOn(messages, code)) {
            break;
        }
    }
    return items;
}

std::vector<ReadItem> readByDescriptions(Messages& messages, const QString& text,
                                         MasterLookup& master, const QString& year) {
    // The paragraphs first, then the look-ups: a No ends the reading.
    QStringList paragraphs;
    QString paragraph;
    QString lineInHand;
    const QString clean = cleanIncoming(text);
    const auto endParagraph = [&paragraphs, &paragraph] {
        if (!paragraph.trimmed().isEmpty()) paragraphs << paragraph.trimmed();
        paragraph.clear();
    };
    for (const QChar c : clean) {
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            paragraph += c;
            lineInHand += c;
            continue;
        }
        // Each line end joins the lines of a paragraph with one blank. Example:
        // "Foo\r\nbar\r\n\r\nBaz" gives the paragraphs "Foo bar" and "Baz", because the blank
        // line's CR ends the first.
        if (!paragraph.isEmpty()) paragraph = paragraph.trimmed() + QLatin1Char(' ');
        if (c == QLatin1Char('\r')) {
            // Only a CR ends a paragraph, and only when the line just ended held nothing but
            // blanks; cleanIncoming has made every line end CR LF.
            if (lineInHand.trimmed().isEmpty()) endParagraph();
            lineInHand.clear();
        }
    }
    endParagraph();

    std::vector<ReadItem> items;
    for (const QString& collected : paragraphs) {
        ReadItem item = paragraphItem(collected, year);
        if (const std::optional<TeaorClass> found =
                master.findDescription(item.line1.left(kLookUpWidth))) {
            item = itemOf(*found, year);
        } else if (!goOn(messages, item.line1)) {
            break;
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace ClipboardText
