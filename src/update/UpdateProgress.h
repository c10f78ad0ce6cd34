#pragma once

#include <QString>

// The progress window of a download; the program shows the shared progress
// window, tests record what would be shown.
class UpdateProgress {
  public:
    virtual ~UpdateProgress() = default;
    // Shows the window with the text and the bar at value of 10.
    virtual void show(const QString& text, int value) = 0;
    // Closes it; nothing happens when it is not open.
    virtual void close() = 0;
};
