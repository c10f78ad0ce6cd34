#pragma once

#include "export/PagedDocument.h"
#include "register/Companies08.h"

#include <vector>

// The list of the companies still on TEÁOR'08 as A4 pages: on every page the
// title, the day it was made and the number of companies, the column heads,
// and at the foot the legend of the split mark with the page number. A row
// too long for the rest of a page goes on to the next one whole, or, when it
// would not fit even a page of its own, line by line: no code is ever cut off.
class Companies08Pages final : public PagedDocument {
  public:
    // madeOn: the day's date as the list shows it, "2026.03.05".
    Companies08Pages(const std::vector<Company08>& companies, const QString& madeOn)
        : companies_(companies), madeOn_(madeOn) {}

    QString title() const override { return Companies08::kTitle; }
    bool render(QPagedPaintDevice& device) const override;

  private:
    const std::vector<Company08>& companies_;
    QString madeOn_;
};
