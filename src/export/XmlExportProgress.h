#pragma once

#include <QString>

// Told about every part of the 13T201T document as soon as it is written, so
// that a window can show how far the export has come. The export itself shows
// nothing but its failure messages.
class XmlExportProgress {
  public:
    virtual ~XmlExportProgress() = default;
    // LastExported has just become label; itemsWalked of itemsTotal item rows are behind.
    virtual void exported(const QString& label, int itemsWalked, int itemsTotal) = 0;
};
