#pragma once

#include "export/ReportLayout.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

// Writes a report as an RTF document, one record to a page, for Word and
// LibreOffice. RTF has no absolute positions, so the texts of a page are laid
// out as table rows: texts that share a top edge form one row, each in a cell
// as wide as its place on the sheet, and the gaps between rows are kept as
// exact-height empty paragraphs. Boxes and lines are left out; framed texts get
// cell borders. Every letter outside ASCII is written as \uN with its
// Windows-1250 byte as the fallback of older readers.
class RtfWriter {
  public:
    explicit RtfWriter(const ReportLayout& layout) : layout_(layout) {}

    QByteArray document(const QList<ReportRecord>& records) const;

    // text as RTF: control characters escaped, letters outside ASCII as \uN\'xx.
    static QByteArray escape(const QString& text);

  private:
    struct FontTable {
        QStringList families;       // \fN is the N-th family
        QHash<QString, int> index;  // the layout's font name -> N
    };
    FontTable fontTable() const;
    void writePage(QByteArray& out, const FontTable& fonts,
                   const QList<PlacedElement>& elements) const;

    const ReportLayout& layout_;
};
