#pragma once

#include "export/ReportRows.h"

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// A report layout file (Report/<sheet type>.rpt): which table the report reads,
// one page per row, and where on the page every text, box and line goes. The
// file is plain UTF-8 text, one statement per line, so the sheet's look can be
// changed without building the program again:
//
//   # comment
//   report  "title"                     the document's name (print job, PDF title)
//   table   VA8_9                       the table whose selected rows become pages
//   order   LapTetKod                   the column the pages follow
//   join    CEGEK CEGKOD                a table looked up by the row's column of that
//                                       name; its fields read as {CEGEK.FIELD}
//   page    A4 portrait                 A4, A5, Letter or Legal; portrait or landscape
//   margins 15 12 15 12                 left, top, right, bottom in millimetres; every
//                                       position below is measured from the top left
//                                       corner inside them
//   font    NAME "Family, Other" 9 [bold] [italic]
//   text    X Y W H FONT ALIGN [frame] "template"
//   box     X Y W H
//   line    X1 Y1 X2 Y2
//   slots   COUNT TOP PITCH             a band repeated COUNT times, the first at TOP,
//                                       each PITCH below the one before
//   slot text|box|line ...              an element of the band: Y counts from the band's
//                                       top, and "#" in a field name is the band's number
//
// ALIGN is left, center or right. A template is text with fields in braces:
// {FIELD} the row's value, {TABLE.FIELD} a joined table's value, {FIELD?TEXT}
// TEXT when the value is set and not 0, {PAGE} and {PAGES} the page number and
// count; "{{" and "}}" stand for braces. Field names ignore letter case.

struct ReportFont {
    QStringList families;
    double pointSize = 9.0;
    bool bold = false;
    bool italic = false;
};

// An element with its text filled in and its place on the paper, in millimetres
// from the paper's top left corner.
struct PlacedElement {
    enum class Kind { Text, Box, Line };
    Kind kind = Kind::Text;
    QRectF rect;  // Text and Box; a Line runs from rect.topLeft() to rect.bottomRight()
    QString font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool frame = false;
    QString text;
};

class ReportLayout {
  public:
    // Reads a layout file; on failure returns nothing and sets error.
    static std::optional<ReportLayout> load(const QString& path, QString* error = nullptr);
    static std::optional<ReportLayout> parse(const QString& text, QString* error = nullptr);

    const QString& title() const { return title_; }
    const QString& table() const { return table_; }
    const QString& orderBy() const { return orderBy_; }
    const QList<ReportJoin>& joins() const { return joins_; }
    // What the report reads, for the rows that fill it.
    ReportSource source() const { return {table_, orderBy_, joins_}; }
    QPageLayout pageLayout() const;  // the paper, without margins
    const QMarginsF& margins() const { return margins_; }
    const QHash<QString, ReportFont>& fonts() const { return fonts_; }
    ReportFont font(const QString& name) const { return fonts_.value(name); }

    // Every element of one page for record, filled in.
    QList<PlacedElement> place(const ReportRecord& record, int page, int pages) const;

    // A template filled in from record; slot replaces "#" in field names.
    static QString expand(const QString& text, const ReportRecord& record, int slot, int page,
                          int pages);

  private:
    struct Element {
        PlacedElement placed;  // rect relative to the margins (or to the band's top)
        bool inSlot = false;
    };
    bool parseLine(const QStringList& words, QString* error);
    bool parseElement(const QStringList& words, bool inSlot, QString* error);

    QString title_;
    QString table_;
    QString orderBy_;
    QList<ReportJoin> joins_;
    QPageSize pageSize_ = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_;
    QHash<QString, ReportFont> fonts_;
    QList<Element> elements_;
    int slotCount_ = 0;
    double slotTop_ = 0.0;
    double slotPitch_ = 0.0;
};
