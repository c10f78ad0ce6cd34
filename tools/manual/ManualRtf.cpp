/*
 * Builds the manual as RTF bytes in a single pass over the blocks. The header declares code page
 * 1250 and a single font, Arial, with charset 238, and all text goes through RtfWriter::escape.
 * Each block becomes one paragraph that starts with \pard\plain, so no formatting carries over
 * from the block before. Pictures are embedded as hex-encoded PNG data, scaled down to the text
 * width.
 */
#include "ManualRtf.h"

#include "export/RtfWriter.h"

#include <QFile>
#include <QImage>

namespace {

// 11906 − 2 × 1134 = 9638, matching the paper width and margins written into the document header.
constexpr int kTextWidthTwips = 9638;  // A4 less 2 × 2 cm margins
// 1440 twips per inch / 96 pixels per inch = 15.
constexpr int kTwipsPerPixel = 15;     // 96 dpi

// Each bold span is wrapped in its own {\b …} group, so the bold ends at the closing brace and
// never leaks into the text that follows.
QByteArray spansOf(const QString& text) {
    QByteArray out;
    for (const ManualSpan& span : ManualSource::spans(text)) {
        if (span.bold)
            out += "{\\b " + RtfWriter::escape(span.text) + "}";
        else
            out += RtfWriter::escape(span.text);
    }
    return out;
}

// \pard\plain resets the paragraph and character formatting, and \fs22 is 11 points because RTF
// sizes are in half-points. The space ends the last control word, so the body's first character is
// not read as part of it.
QByteArray paragraph(const QByteArray& format, const QByteArray& body) {
    return "\\pard\\plain\\f0\\fs22" + format + ' ' + body + "\\par\n";
}

// A file that cannot be read, or that does not decode as a PNG, returns an empty result, which
// drops the caption as well.
QByteArray picture(const ManualBlock& block) {
    QFile file(block.file);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray png = file.readAll();
    const QImage image = QImage::fromData(png, "PNG");
    if (image.isNull()) return {};
    int width = image.width() * kTwipsPerPixel;
    int height = image.height() * kTwipsPerPixel;
    // Example: 1100×720 pixels gives 16500×10800 twips. Since 16500 is more than 9638, the height
    // becomes 10800 × 9638 / 16500 = 6308 and the width 9638. The product is taken in 64 bits
    // because height × 9638 passes the int range once the height exceeds about 222,800 twips.
    if (width > kTextWidthTwips) {
        height = static_cast<int>(static_cast<qint64>(height) * kTextWidthTwips / width);
        width = kTextWidthTwips;
    }
    // \picw and \pich give the image size in pixels, while \picwgoal and \pichgoal give the
    // displayed size in twips. \keepn keeps the picture on the same page as its caption.
    QByteArray out = "\\pard\\plain\\qc\\sb120\\keepn {\\pict\\pngblip\\picw" +
                     QByteArray::number(image.width()) + "\\pich" +
                     QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(width) +
                     "\\pichgoal" + QByteArray::number(height) + '\n';
    const QByteArray hex = png.toHex();
    // The hex data is broken into lines of 128 characters; RTF readers skip line breaks inside
    // picture data.
    for (qsizetype at = 0; at < hex.size(); at += 128) out += hex.mid(at, 128) + '\n';
    out += "}\\par\n";
    out += paragraph("\\qc\\i\\fs18\\sa240", RtfWriter::escape(block.text));
    return out;
}

}  // namespace

QByteArray ManualRtf(const QList<ManualBlock>& blocks) {
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n"
        "{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\n";
    for (const ManualBlock& block : blocks)
        if (block.kind == ManualBlock::Title)
            out += "{\\info{\\title " + RtfWriter::escape(block.text) + "}}\n";
    // A4 paper in twips with 1134-twip, that is 2 cm, margins on every side.
    out += "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n";

    bool contentsWritten = false;
    for (const ManualBlock& block : blocks) {
        switch (block.kind) {
            case ManualBlock::Title:
                out += paragraph("\\qc\\b\\fs40\\sb2400\\sa240", RtfWriter::escape(block.text));
                break;
            case ManualBlock::Subtitle:
                out += paragraph("\\qc\\fs26\\sa480", RtfWriter::escape(block.text));
                break;
            case ManualBlock::Chapter:
                if (!contentsWritten) {
                    contentsWritten = true;
                    out += paragraph("\\b\\fs28\\sb480\\sa120",
                                     RtfWriter::escape(QStringLiteral("Tartalom")));
                    for (const ManualBlock& chapter : blocks)
                        if (chapter.kind == ManualBlock::Chapter)
                            out += paragraph("\\li360\\sa40", RtfWriter::escape(chapter.text));
                }
                // \page comes before every chapter, including the first, which is therefore
                // separated from the contents list.
                out += "\\page\n";
                out += paragraph("\\b\\fs32\\sb240\\sa200\\keepn", RtfWriter::escape(block.text));
                break;
            case ManualBlock::Section:
                out += paragraph("\\b\\fs26\\sb240\\sa120\\keepn", RtfWriter::escape(block.text));
                break;
            case ManualBlock::Paragraph:
                out += paragraph("\\qj\\sa120", spansOf(block.text));
                break;
            case ManualBlock::Bullet:
                out +=
                    paragraph("\\li567\\fi-283\\sa60", "\\u8226\\'95\\tab " + spansOf(block.text));
                break;
            case ManualBlock::Numbered:
                out += paragraph("\\li567\\fi-283\\sa60", QByteArray::number(block.number) +
                                                              ".\\tab " + spansOf(block.text));
                break;
            case ManualBlock::Picture:
                out += picture(block);
                break;
        }
    }
    out += "}\n";
    return out;
}
