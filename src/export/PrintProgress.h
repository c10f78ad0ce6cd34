#pragma once

#include <QString>

// What a print or export run tells its window while it works: the progress bar,
// the status line and the page counter of the print and export dialog. Every
// call has an empty default, so a caller shows only what it has a place for.
class PrintProgress {
  public:
    virtual ~PrintProgress() = default;

    virtual void showBar(bool /*visible*/) {}
    virtual void setRange(int /*minimum*/, int /*maximum*/) {}
    virtual void setValue(int /*value*/) {}

    virtual void showStatus(bool /*visible*/) {}
    virtual void setStatus(const QString& /*text*/) {}

    // The page rows of the run now present, after a fill.
    virtual void pagesPrepared(int /*pageRows*/) {}
};
