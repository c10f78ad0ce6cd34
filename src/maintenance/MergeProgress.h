#pragma once

#include <QString>
#include <QtGlobal>

// What the data merge shows while it copies: in the program the main window's
// code frame, with the item table as its caption and the item's old and new
// codes in its two fields.
class MergeProgress {
  public:
    virtual ~MergeProgress() = default;
    virtual void begin() {}
    virtual void item(const QString& table, qint64 oldCode, qint64 newCode) = 0;
    virtual void end() {}
};
