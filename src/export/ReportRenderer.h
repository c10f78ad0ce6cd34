#pragma once

#include "export/ReportLayout.h"

#include <QList>

class QPagedPaintDevice;

// Paints a report, one record to a page, on a printer or a PDF writer. The
// device's page layout is set from the report; positions are kept in
// millimetres from the paper's corner whatever the device's resolution.
class ReportRenderer {
  public:
    explicit ReportRenderer(const ReportLayout& layout) : layout_(layout) {}

    // False when the device could not be painted on.
    bool render(QPagedPaintDevice& device, const QList<ReportRecord>& records) const;

  private:
    const ReportLayout& layout_;
};
