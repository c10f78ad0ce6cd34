#pragma once

#include <QString>
#include <functional>

// The progress window of a download; the program shows the shared progress
// window with a stop button, tests record what would be shown.
class UpdateProgress {
  public:
    virtual ~UpdateProgress() = default;
    // Shows the window with the text and the bar at value of 10; stop runs when
    // the user asks the download to stop (Mégse).
    virtual void show(const QString& text, int value, std::function<void()> stop) = 0;
    // Closes it; nothing happens when it is not open. Safe to call from stop.
    virtual void close() = 0;
};
