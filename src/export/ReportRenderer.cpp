/*
 * Paints report records onto a paged device, one record per page. The layout's page setup is
 * applied first. The layout then places each record into elements measured in millimetres from the
 * paper's corner. Those elements are scaled to device pixels and drawn as boxes, lines or wrapped
 * text. Fonts are built once, before the page loop.
 */
#include "export/ReportRenderer.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

// An empty family list leaves Qt's default family; size, weight and slant always come from the
// report font.
QFont fontFor(const ReportFont& font) {
    QFont qfont;
    if (!font.families.isEmpty()) qfont.setFamilies(font.families);
    qfont.setPointSizeF(font.pointSize);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

}  // namespace

bool ReportRenderer::render(QPagedPaintDevice& device, const QList<ReportRecord>& records) const {
    if (!device.setPageLayout(layout_.pageLayout())) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;

    // The printer may start its coordinates at the printable area rather than
    // the paper's corner; the layout counts from the corner.
    const QRectF paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Example: at 300 dpi one millimetre is about 11.81 pixels, so an element 10 mm from the
    // paper's left edge lands near 118 pixels, minus the printable area's left edge.
    const QPointF offset = -paintRect.topLeft();
    const double perMmX = device.logicalDpiX() / 25.4;
    const double perMmY = device.logicalDpiY() / 25.4;
    const auto toDevice = [&](const QRectF& mm) {
        return QRectF(mm.x() * perMmX, mm.y() * perMmY, mm.width() * perMmX, mm.height() * perMmY)
            .translated(offset);
    };
    QPen pen(Qt::black);
    pen.setWidthF(0.25 * perMmX);
    painter.setPen(pen);

    QHash<QString, QFont> fonts;
    for (auto it = layout_.fonts().constBegin(); it != layout_.fonts().constEnd(); ++it)
        fonts.insert(it.key(), fontFor(it.value()));

    const int pages = static_cast<int>(records.size());
    for (int page = 1; page <= pages; ++page) {
        // The first page is open once painting begins; each further record needs a new page, and a
        // refused page ends painting with failure.
        if (page > 1 && !device.newPage()) {
            painter.end();
            return false;
        }
        for (const PlacedElement& element : layout_.place(records.at(page - 1), page, pages)) {
            const QRectF rect = toDevice(element.rect);
            switch (element.kind) {
                case PlacedElement::Kind::Box:
                    painter.drawRect(rect);
                    break;
                case PlacedElement::Kind::Line:
                    painter.drawLine(rect.topLeft(), rect.bottomRight());
                    break;
                case PlacedElement::Kind::Text:
                    if (element.frame) painter.drawRect(rect);
                    if (element.text.isEmpty()) break;
                    // A font name the layout does not define yields a default QFont.
                    painter.setFont(fonts.value(element.font));
                    // The text is inset 0.8 mm on both sides so it does not touch a frame drawn on
                    // the same rectangle.
                    painter.drawText(rect.adjusted(0.8 * perMmX, 0, -0.8 * perMmX, 0),
                                     static_cast<int>(element.alignment) | Qt::TextWordWrap,
                                     element.text);
                    break;
            }
        }
    }
    return painter.end();
}
