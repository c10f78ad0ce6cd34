/*
 * Paints the Companies08 list onto A4 portrait pages through a QPainter. First every cell is
 * broken into lines for its column width, and a row's height is set by its tallest cell. The
 * heights then go to paginate, which cuts rows into pieces per page. Each page gets its title,
 * info band, column heads, row pieces, rules and footer, with PaperGeometry turning millimetres
 * into device units. render returns false when the device refuses the A4 layout, the painter
 * cannot begin, or a new page cannot be started.
 */
#include "register/Companies08Pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Millimetres of an A4 page, portrait.
constexpr double kPageWidth = 210.0;
constexpr double kPageHeight = 297.0;
constexpr double kLeft = 15.0;
// Margins and band heights in millimetres: the body runs from below the column heads down to
// kFooterHeight above the bottom margin.
constexpr double kTop = 12.0;
constexpr double kBottom = 12.0;
constexpr double kTitleHeight = 8.0;
constexpr double kInfoHeight = 6.0;
constexpr double kHeadGap = 3.0;
constexpr double kFooterHeight = 7.0;
constexpr double kRowPadding = 1.0;
constexpr double kCellPadding = 0.8;

// Millimetres of the columns of Companies08::kCaptions, together the 180
// between the margins, and how their texts are aligned.
constexpr std::array<double, 6> kWidths = {42.0, 28.0, 33.0, 17.0, 45.0, 15.0};
// The Szétváló count column, the only one aligned right.
constexpr std::size_t kCountColumn = 5;

int alignmentOf(std::size_t column) {
    return column == kCountColumn ? Qt::AlignRight : Qt::AlignLeft;
}

// QStringList::value gives an empty caption for a column beyond kCaptions.
QString caption(std::size_t column) {
    return Companies08::kCaptions.value(static_cast<qsizetype>(column));
}

// Returns a font of the given size, bold and italic as asked.
QFont font(double points, bool bold = false, bool italic = false) {
    // The families of the TEÁOR sheet's report, so that the printouts look alike.
    QFont made;
    // The families are tried in this order, so Liberation Sans or DejaVu Sans stands in where
    // Arial is missing.
    made.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    made.setPointSizeF(points);
    made.setBold(bold);
    made.setItalic(italic);
    return made;
}

// The text broken into lines no wider than width, at blanks, and inside a
// word only where the word alone is wider.
QStringList wrapped(const QString& text, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    QString line;
    // A line is only extended while it fits, so it can be too wide only when it is a single word.
    // The word is then cut into the longest prefixes that fit, at least one character each. If
    // five characters fit, "ABCDEFGHIJKL" gives "ABCDE", "FGHIJ" and leaves "KL" as the open line.
    const auto breakLongLine = [&] {
        while (line.size() > 1 && metrics.horizontalAdvance(line) > width) {
            qsizetype fits = line.size() - 1;
            while (fits > 1 && metrics.horizontalAdvance(line.left(fits)) > width) --fits;
            lines << line.left(fits);
            line = line.mid(fits);
        }
    };
    // Only spaces split words, and runs of spaces count as one.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
        breakLongLine();
    }
    // An empty text still yields one empty line, so every cell takes at least one line of height.
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

// Where a row, or the part of it that fits, stands on a page.
struct RowPiece {
    std::size_t row = 0;
    int firstLine = 0;
    int lineCount = 0;
};
using Page = std::vector<RowPiece>;

// The pieces of the rows page by page, for pages whose body is bodyHeight
// high; every row needs padding above and below its lines.
std::vector<Page> paginate(const std::vector<int>& rowLines, double lineHeight, double padding,
                           double bodyHeight) {
    // The list starts with one empty page, so even no rows give a page, which render fills with
    // kNone. used counts the millimetres taken on the last page, padding included.
    std::vector<Page> pages(1);
    double used = 0.0;
    const auto newPage = [&] {
        pages.emplace_back();
        used = 0.0;
    };
    for (std::size_t row = 0; row < rowLines.size(); ++row) {
        int first = 0;
        while (first < rowLines[row]) {
            const int rest = rowLines[row] - first;
            // The lines that fit in what is left of the page once this piece's padding above and
            // below is taken off.
            int fits = static_cast<int>(std::floor((bodyHeight - used - 2 * padding) / lineHeight));
            const bool fitsFreshPage = rest * lineHeight + 2 * padding <= bodyHeight;
            // The row moves to a fresh page when its rest does not fit here and the page already
            // holds something, provided the rest would fit a page whole or not even one line fits
            // here. Otherwise, as much as fits starts here.
            if (fits < rest && !pages.back().empty() && (fitsFreshPage || fits < 1)) {
                newPage();
                continue;
            }
            // At least one line per piece, so the loop advances even when a single line is taller
            // than the body.
            fits = std::clamp(fits, 1, rest);
            pages.back().push_back({row, first, fits});
            used += fits * lineHeight + 2 * padding;
            first += fits;
            // Example with a body of 100, lines of 4 and padding of 1: a 30-line row meeting 48 mm
            // left on a page gets 12 lines there, since 122 mm exceeds a page. The remaining 18
            // lines then go to the next page, where 24 would fit.
            if (first < rowLines[row]) newPage();
        }
    }
    return pages;
}

// Millimetres on the paper to the device's own units, from the paper's corner.
class PaperGeometry {
  public:
    // Units per millimetre from the device's logical resolution, 25.4 mm to the inch.
    explicit PaperGeometry(const QPagedPaintDevice& device)
        : perMmX_(device.logicalDpiX() / 25.4), perMmY_(device.logicalDpiY() / 25.4) {
        // The printer may count from its printable area rather than the corner.
        offset_ = -device.pageLayout().paintRectPixels(device.logicalDpiX()).topLeft();
    }
    QRectF rect(double x, double y, double width, double height) const {
        return QRectF(x * perMmX_, y * perMmY_, width * perMmX_, height * perMmY_)
            .translated(offset_);
    }
    QPointF point(double x, double y) const { return QPointF(x * perMmX_, y * perMmY_) + offset_; }
    // Turns font metrics, measured in device units, back into millimetres for the layout.
    double mmOfY(double deviceUnits) const { return deviceUnits / perMmY_; }
    double unitsOfX(double mm) const { return mm * perMmX_; }
    double perMmX() const { return perMmX_; }

  private:
    double perMmX_;
    double perMmY_;
    QPointF offset_;
};

}  // namespace

// Zero margins let every millimetre constant count from the paper's corner.
bool Companies08Pages::render(QPagedPaintDevice& device) const {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                         QPageLayout::Millimeter);
    if (!device.setPageLayout(a4)) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const PaperGeometry paper(device);

    const QFont titleFont = font(13.0, true);
    const QFont infoFont = font(9.0);
    const QFont headFont = font(8.5, true);
    const QFont bodyFont = font(8.5);
    const QFont footFont = font(8.0, false, true);
    // The metrics are taken on the device, so widths and line spacing come in its units and match
    // what the painter draws.
    const QFontMetricsF bodyMetrics(bodyFont, &device);
    const QFontMetricsF headMetrics(headFont, &device);
    const double lineHeight = paper.mmOfY(bodyMetrics.lineSpacing());
    const double contentWidth = kPageWidth - 2 * kLeft;

    // The width inside a cell, in device units, to compare with the metrics.
    const auto cellWidth = [&paper](std::size_t column) {
        return paper.unitsOfX(kWidths[column] - 2 * kCellPadding);
    };
    // Each row's cells broken into lines for their columns.
    std::vector<std::vector<QStringList>> rows;
    std::vector<int> rowLines;
    rows.reserve(companies_.size());
    for (const Company08& company : companies_) {
        const QStringList cells = company.cells();
        std::vector<QStringList> lines;
        // A row is at least one line high, even when every cell is empty.
        int most = 1;
        for (std::size_t c = 0; c < kWidths.size(); ++c) {
            lines.push_back(
                wrapped(cells.value(static_cast<qsizetype>(c)), bodyMetrics, cellWidth(c)));
            most = std::max(most, static_cast<int>(lines.back().size()));
        }
        rows.push_back(std::move(lines));
        rowLines.push_back(most);
    }

    // The head band is as high as the caption that wraps into the most lines, plus the row
    // padding.
    int headLines = 1;
    for (std::size_t c = 0; c < kWidths.size(); ++c)
        headLines = std::max(
            headLines, static_cast<int>(wrapped(caption(c), headMetrics, cellWidth(c)).size()));
    const double headHeight = headLines * paper.mmOfY(headMetrics.lineSpacing()) + 2 * kRowPadding;
    const double bodyTop = kTop + kTitleHeight + kInfoHeight + kHeadGap + headHeight;
    const double bodyBottom = kPageHeight - kBottom - kFooterHeight;
    const std::vector<Page> pages =
        paginate(rowLines, lineHeight, kRowPadding, bodyBottom - bodyTop);

    QPen rule(Qt::black);
    // Pen widths are given in millimetres and scaled to the device.
    rule.setWidthF(0.25 * paper.perMmX());
    QPen thinRule(Qt::gray);
    thinRule.setWidthF(0.15 * paper.perMmX());
    const auto text = [&](const QFont& f, double x, double y, double width, double height,
                          int flags, const QString& value) {
        painter.setFont(f);
        painter.drawText(paper.rect(x, y, width, height), flags, value);
    };
    // The total shown in each footer as "page/total".
    const QString pageCount = QString::number(pages.size());

    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Every page after the first needs a new device page; when that fails, the painter is
        // ended and nothing more is drawn.
        if (p > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        painter.setPen(Qt::black);
        text(titleFont, kLeft, kTop, contentWidth, kTitleHeight, Qt::AlignLeft | Qt::AlignTop,
             Companies08::kTitle);
        const double infoTop = kTop + kTitleHeight;
        text(infoFont, kLeft, infoTop, contentWidth, kInfoHeight, Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Készült: ") + madeOn_);
        // Drawn in the same band as the date, aligned to the right.
        text(infoFont, kLeft, infoTop, contentWidth, kInfoHeight, Qt::AlignRight | Qt::AlignTop,
             QStringLiteral("Cégek száma: ") + QString::number(companies_.size()));

        const double headTop = infoTop + kInfoHeight + kHeadGap;
        double x = kLeft;
        for (std::size_t c = 0; c < kWidths.size(); ++c) {
            text(headFont, x + kCellPadding, headTop + kRowPadding, kWidths[c] - 2 * kCellPadding,
                 headHeight, alignmentOf(c) | Qt::AlignTop | Qt::TextWordWrap, caption(c));
            x += kWidths[c];
        }
        painter.setPen(rule);
        painter.drawLine(paper.point(kLeft, bodyTop), paper.point(kLeft + contentWidth, bodyTop));

        double y = bodyTop;
        // With no companies, the single empty page says so across the full width, two lines high.
        if (companies_.empty())
            text(bodyFont, kLeft + kCellPadding, y + kRowPadding, contentWidth, lineHeight * 2,
                 Qt::AlignLeft | Qt::AlignTop, Companies08::kNone);
        for (const RowPiece& piece : pages[p]) {
            const double rowHeight = piece.lineCount * lineHeight + 2 * kRowPadding;
            painter.setPen(Qt::black);
            x = kLeft;
            for (std::size_t c = 0; c < kWidths.size(); ++c) {
                const QStringList& lines = rows[piece.row][c];
                for (int l = 0; l < piece.lineCount; ++l) {
                    const int line = piece.firstLine + l;
                    // A cell with fewer lines than its row piece simply stops, leaving the rest of
                    // its height blank.
                    if (line >= lines.size()) break;
                    text(bodyFont, x + kCellPadding, y + kRowPadding + l * lineHeight,
                         kWidths[c] - 2 * kCellPadding, lineHeight, alignmentOf(c) | Qt::AlignTop,
                         lines.at(line));
                }
                x += kWidths[c];
            }
            // A thin rule under each row piece, including a piece cut at the page end.
            y += rowHeight;
            painter.setPen(thinRule);
            painter.drawLine(paper.point(kLeft, y), paper.point(kLeft + contentWidth, y));
        }

        // The bottom rule always sits at bodyBottom, however full the page is.
        painter.setPen(rule);
        painter.drawLine(paper.point(kLeft, bodyBottom),
                         paper.point(kLeft + contentWidth, bodyBottom));
        painter.setPen(Qt::black);
        text(footFont, kLeft, bodyBottom + 1.5, contentWidth, kFooterHeight - 1.5,
             Qt::AlignLeft | Qt::AlignTop, Companies08::kSplitLegend);
        text(footFont, kLeft, bodyBottom + 1.5, contentWidth, kFooterHeight - 1.5,
             Qt::AlignRight | Qt::AlignTop,
             QStringLiteral("%1/%2. oldal").arg(QString::number(p + 1), pageCount));
    }
    // The result of ending the painter decides whether the whole render counts as done.
    return painter.end();
}
