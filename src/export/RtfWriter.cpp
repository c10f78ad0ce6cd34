/*
 * Turns report records into one RTF byte stream. document writes the header, a font table from
 * fontTable and the page setup in twips. It then writes one page per record, and writePage turns
 * each page's placed texts into table rows. All text passes through escape, which writes ASCII
 * directly and every other letter as a Unicode control word with a fallback byte.
 */
#include "export/RtfWriter.h"

#include <QMap>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>

namespace {

// 1440 twips to the inch, so one millimetre is about 56.7 twips and 10 mm rounds to 567.
constexpr double kTwipsPerMm = 1440.0 / 25.4;

int twips(double mm) {
    return static_cast<int>(std::lround(mm * kTwipsPerMm));
}

QByteArray number(int value) {
    return QByteArray::number(value);
}

// The Windows-1250 byte of a character, or '?' when the code page lacks it.
char codePageByte(QChar c) {
    static QStringEncoder encoder("windows-1250");
    if (!encoder.isValid()) return '?';
    const QByteArray bytes = encoder.encode(QString(c));
    // A character outside the code page, or one that encodes to more than one byte, falls back to
    // '?', and the static encoder's state is reset for the next call.
    if (encoder.hasError() || bytes.size() != 1) {
        encoder.resetState();
        return '?';
    }
    return bytes.at(0);
}

QByteArray alignmentWord(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter) return "\\qc";
    if (alignment & Qt::AlignRight) return "\\qr";
    return "\\ql";
}

}  // namespace

QByteArray RtfWriter::escape(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x20) {
            continue;
        } else {
            // RTF reads the number as a signed 16-bit value.
            out += "\\u" + number(static_cast<int16_t>(u)) + "\\'" +
                   QByteArray(1, codePageByte(c)).toHex();
        }
    }
    return out;
}

QByteArray RtfWriter::document(const QList<ReportRecord>& records) const {
    const FontTable fonts = fontTable();
    const QStringList& families = fonts.families;

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < families.size(); ++i)
        out += "{\\f" + number(i) + "\\fswiss\\fcharset238 " + escape(families.at(i)) + ";}";
    out += "}\n";
    if (!layout_.title().isEmpty()) out += "{\\info{\\title " + escape(layout_.title()) + "}}\n";

    const QPageLayout page = layout_.pageLayout();
    const QSizeF paper = page.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF m = layout_.margins();
    // Sizes and margins are in twips: an A4 sheet's 210 mm width becomes 11906.
    out += "\\paperw" + number(twips(paper.width())) + "\\paperh" + number(twips(paper.height())) +
           "\\margl" + number(twips(m.left())) + "\\margr" + number(twips(m.right())) + "\\margt" +
           number(twips(m.top())) + "\\margb" + number(twips(m.bottom()));
    if (page.orientation() == QPageLayout::Landscape) out += "\\landscape";
    out += "\n";

    const int pages = static_cast<int>(records.size());
    for (int p = 1; p <= pages; ++p) {
        // The page break sits in a 1-point paragraph with an exact 1-point line, so it adds almost
        // no height to the next page's top.
        if (p > 1) out += "\\pard\\plain\\fs2\\sl-20\\slmult0\\page\\par\n";
        writePage(out, fonts, layout_.place(records.at(p - 1), p, pages));
    }
    out += "}\n";
    return out;
}

RtfWriter::FontTable RtfWriter::fontTable() const {
    // Sorted, so that the same layout always numbers its fonts the same way.
    QStringList names = layout_.fonts().keys();
    std::sort(names.begin(), names.end());
    FontTable table;
    for (const QString& name : names) {
        const QStringList f = layout_.font(name).families;
        // A font without families is written as Arial; layout fonts sharing a family share one \f
        // number.
        const QString family = f.isEmpty() ? QStringLiteral("Arial") : f.first();
        if (!table.families.contains(family)) table.families << family;
        table.index.insert(name, static_cast<int>(table.families.indexOf(family)));
    }
    if (table.families.isEmpty()) table.families << QStringLiteral("Arial");
    return table;
}

void RtfWriter::writePage(QByteArray& out, const FontTable& fonts,
                          const QList<PlacedElement>& elements) const {
    // Texts by their top edge in tenths of a millimetre, then from left to right.
    const QPointF origin(layout_.margins().left(), layout_.margins().top());
    QMap<int, QList<PlacedElement>> rows;
    for (const PlacedElement& e : elements) {
        if (e.kind != PlacedElement::Kind::Text) continue;
        PlacedElement local = e;
        // RTF content starts inside the margins, so each text is moved from paper coordinates to
        // margin-relative ones before rows are formed.
        local.rect.translate(-origin);
        // Example: tops of 12.34 and 12.36 mm both round to key 123 and share a row; boxes and
        // lines never reach this map.
        rows[static_cast<int>(std::lround(local.rect.top() * 10))] << local;
    }

    double bottom = 0.0;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        QList<PlacedElement>& cells = it.value();
        std::sort(cells.begin(), cells.end(), [](const PlacedElement& a, const PlacedElement& b) {
            return a.rect.left() < b.rect.left();
        });
        const double top = it.key() / 10.0;
        // A gap of more than 0.2 mm becomes an empty paragraph with an exact line height equal to
        // the gap, at least 20 twips: a 15 mm gap gives \sl-850.
        if (top - bottom > 0.2)
            out += "\\pard\\plain\\fs2\\sl-" + number(std::max(20, twips(top - bottom))) +
                   "\\slmult0\\par\n";
        double height = 0.0;
        for (const PlacedElement& c : cells) height = std::max(height, c.rect.height());

        QByteArray row = "\\trowd\\trgaph40\\trleft0\\trrh" + number(twips(height));
        QByteArray content;
        double cursor = 0.0;
        for (const PlacedElement& c : cells) {
            // A cell that overlaps the previous one starts where that one ended; a gap of more
            // than 0.2 mm before a cell is filled by an empty cell, so the text keeps its
            // horizontal place.
            const double left = std::max(cursor, c.rect.left());
            if (left - cursor > 0.2) {
                row += "\\cellx" + number(twips(left));
                content += "\\pard\\intbl\\plain\\fs2\\cell\n";
            }
            // Each cell is at least 1 mm wide; \cellx gives its right edge.
            const double right = std::max(left + 1.0, c.rect.right());
            if (c.frame)
                row +=
                    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                    "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            row += "\\clvertalc\\cellx" + number(twips(right));
            const ReportFont font = layout_.font(c.font);
            // An unknown font name maps to \f0; \fs counts half-points, so a 9-point font gives
            // \fs18.
            content += "\\pard\\intbl" + alignmentWord(c.alignment) + "\\plain\\f" +
                       number(fonts.index.value(c.font)) + "\\fs" +
                       number(static_cast<int>(std::lround(font.pointSize * 2)));
            if (font.bold) content += "\\b";
            if (font.italic) content += "\\i";
            content += ' ' + escape(c.text) + "\\cell\n";
            cursor = right;
        }
        out += row + "\n" + content + "\\row\n";
        // The next row's gap is measured from this row's bottom.
        bottom = top + height;
    }
}
