/*
 * Lays the parsed manual blocks out in a QTextDocument and prints it to an A4 PDF. ManualPdf opens
 * a SafeFile and sets QPdfWriter to zero margins at 72 dpi. It then walks the blocks once,
 * choosing a block format and a character format for each kind and handing them to
 * DocumentBuilder, which appends everything through a single cursor. The first chapter also
 * triggers a contents list of every chapter title. The document is then printed into the file's
 * device and the file is committed; failure to open or to commit sets errorText and returns false.
 */
#include "ManualPdf.h"

#include "core/SafeFile.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace {

// The body size, shared by paragraphs, list items, their prefixes and the contents entries.
constexpr qreal kBodyPoints = 10.5;
// A4 less the margins the document printer keeps, with some room to spare.
constexpr qreal kTextWidthPoints = 460;

// Every run gets the same font fallback list; only the point size, weight and slant vary between
// callers.
QTextCharFormat textFormat(qreal points, bool bold = false, bool italic = false) {
    QTextCharFormat format;
    format.setFontFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    // Without shaping the font draws no ligatures: a "fi" drawn as one glyph
    // would make "file" unfindable in the PDF's text.
    format.setFontStyleStrategy(QFont::PreferNoShaping);
    return format;
}

// Keeps one cursor at the end of the document, and every block goes in through startBlock. This
// makes the document's initial empty block take the first block's format instead of leaving a
// blank line at the top.
class DocumentBuilder {
  public:
    DocumentBuilder(QTextDocument& document, qreal textWidth)
        : document_(document), cursor_(&document), textWidth_(textWidth) {}

    void block(const QTextBlockFormat& format, const QString& text, const QTextCharFormat& chars) {
        startBlock(format);
        cursor_.insertText(text, chars);
    }
    // The prefix, a bullet or a step number, is written in plain body font. The text after it is
    // split by ManualSource::spans into runs, each at body size and bold only where the source
    // marked it.
    void blockWithSpans(const QTextBlockFormat& format, const QString& prefix,
                        const QString& text) {
        startBlock(format);
        if (!prefix.isEmpty()) cursor_.insertText(prefix, textFormat(kBodyPoints));
        for (const ManualSpan& span : ManualSource::spans(text))
            cursor_.insertText(span.text, textFormat(kBodyPoints, span.bold));
    }
    // An unreadable image is skipped entirely, caption included. Its block's text is then absent
    // from the PDF without any error.
    void picture(const ManualBlock& picture) {
        const QImage image(picture.file);
        if (image.isNull()) return;
        // The resource name is "kep:" followed by the absolute file path, so each file gets a
        // distinct name within the document.
        const QUrl name(QStringLiteral("kep:") + picture.file);
        document_.addResource(QTextDocument::ImageResource, name, image);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setTopMargin(8);
        // Keeps the image block's lines from being split across a page break.
        centred.setNonBreakableLines(true);
        startBlock(centred);
        QTextImageFormat format;
        format.setName(name.toString());
        // Screen pixels at 96 dpi, but never wider than the text.
        const qreal width = std::min<qreal>(textWidth_, image.width() * 0.75);
        format.setWidth(width);
        format.setHeight(width * image.height() / image.width());
        cursor_.insertImage(format);
        QTextBlockFormat caption;
        caption.setAlignment(Qt::AlignHCenter);
        caption.setBottomMargin(12);
        // The caption is its own centred block in 9-point italic, and its 12-point bottom margin
        // separates the picture from the following text.
        block(caption, picture.text, textFormat(9, false, true));
    }

  private:
    // The first call only reformats the empty block the document starts with. Every later call
    // inserts a new block after the cursor.
    void startBlock(const QTextBlockFormat& format) {
        if (first_)
            cursor_.setBlockFormat(format);
        else
            cursor_.insertBlock(format);
        first_ = false;
    }

    QTextDocument& document_;
    QTextCursor cursor_;
    qreal textWidth_;
    bool first_ = true;
};

}  // namespace

// errorText is written only on failure, through the pointer without a check, so callers must pass
// a non-null pointer.
bool ManualPdf(const QList<ManualBlock>& blocks, const QString& path, QString* errorText) {
    SafeFile file(path);
    if (!file.open()) {
        *errorText = file.errorString();
        return false;
    }
    // The writer draws into SafeFile's device rather than into the path, so the finished PDF
    // appears at the path only when commit succeeds.
    QPdfWriter writer(&file.device());
    // The document printer adds its own 2 cm margin and the page numbers.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // At 72 dpi one device unit is one point, the unit that kTextWidthPoints and the font sizes
    // are given in.
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Örvényes"));
    // Sets the PDF title from each Title block, so with several Title blocks the last one is the
    // one that remains.
    for (const ManualBlock& block : blocks)
        if (block.kind == ManualBlock::Title) writer.setTitle(block.text);

    QTextDocument document;
    DocumentBuilder builder(document, kTextWidthPoints);

    QTextBlockFormat normal;
    normal.setBottomMargin(5);
    normal.setAlignment(Qt::AlignJustify);
    QTextBlockFormat listItem;
    listItem.setLeftMargin(16);
    listItem.setTextIndent(-10);
    listItem.setBottomMargin(3);
    // The contents list goes in once, just before the first chapter and so after the title and
    // subtitle. It scans the whole block list, so it also names the chapters that come later.
    bool contentsWritten = false;
    for (const ManualBlock& block : blocks) {
        switch (block.kind) {
            case ManualBlock::Title: {
                QTextBlockFormat title;
                title.setAlignment(Qt::AlignHCenter);
                // The 180-point top margin pushes the title down the first page.
                title.setTopMargin(180);
                title.setBottomMargin(12);
                builder.block(title, block.text, textFormat(22, true));
                break;
            }
            case ManualBlock::Subtitle: {
                QTextBlockFormat subtitle;
                subtitle.setAlignment(Qt::AlignHCenter);
                subtitle.setBottomMargin(24);
                builder.block(subtitle, block.text, textFormat(13));
                break;
            }
            case ManualBlock::Chapter: {
                if (!contentsWritten) {
                    contentsWritten = true;
                    QTextBlockFormat heading;
                    heading.setTopMargin(30);
                    heading.setBottomMargin(8);
                    builder.block(heading, QStringLiteral("Tartalom"), textFormat(14, true));
                    QTextBlockFormat entry;
                    entry.setLeftMargin(18);
                    entry.setBottomMargin(2);
                    for (const ManualBlock& chapter : blocks)
                        if (chapter.kind == ManualBlock::Chapter)
                            builder.block(entry, chapter.text, textFormat(kBodyPoints));
                }
                QTextBlockFormat chapter;
                // Every chapter starts a new page; for the first chapter this also separates it
                // from the contents list.
                chapter.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                chapter.setBottomMargin(10);
                builder.block(chapter, block.text, textFormat(16, true));
                break;
            }
            case ManualBlock::Section: {
                QTextBlockFormat section;
                section.setTopMargin(10);
                section.setBottomMargin(5);
                builder.block(section, block.text, textFormat(12.5, true));
                break;
            }
            case ManualBlock::Paragraph:
                builder.blockWithSpans(normal, {}, block.text);
                break;
            case ManualBlock::Bullet:
                builder.blockWithSpans(listItem, QStringLiteral("•  "), block.text);
                break;
            case ManualBlock::Numbered:
                builder.blockWithSpans(
                    listItem, QString::number(block.number) + QStringLiteral(". "), block.text);
                break;
            case ManualBlock::Picture:
                builder.picture(block);
                break;
        }
    }
    // Lays out and paginates the whole document onto the writer's pages.
    document.print(&writer);
    if (!file.commit()) {
        *errorText = file.errorString();
        return false;
    }
    return true;
}
