#pragma once

#include <QString>

class QPagedPaintDevice;

// Pages that paint themselves, such as a list of the register, for PagedOutput
// to put on a printer or into a PDF file. The document sets the device's page
// layout itself.
class PagedDocument {
  public:
    virtual ~PagedDocument() = default;
    // The document's name: the print job's and the PDF file's title.
    virtual QString title() const = 0;
    // False when the device could not be painted on.
    virtual bool render(QPagedPaintDevice& device) const = 0;
};
