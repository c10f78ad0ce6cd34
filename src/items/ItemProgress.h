#pragma once

#include <functional>
#include <utility>

// The progress display of a long item operation: the editor's frame, or
// nothing when no window watches. The operation starts it with the bar's
// maximum, moves the bar, and finishes it on every path.
struct ItemProgress {
    std::function<void(int maximum)> onStart;
    std::function<void(int value)> onValue;
    std::function<void()> onFinish;

    void start(int maximum) const {
        if (onStart) onStart(maximum);
    }
    void setValue(int value) const {
        if (onValue) onValue(value);
    }
    void finish() const {
        if (onFinish) onFinish();
    }
};

// Shows the progress for as long as it lives, so that no return path leaves
// the frame on the screen.
class ProgressRun {
  public:
    ProgressRun(ItemProgress progress, int maximum) : progress_(std::move(progress)) {
        progress_.start(maximum);
    }
    ~ProgressRun() { progress_.finish(); }
    void setValue(int value) const { progress_.setValue(value); }
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

  private:
    ItemProgress progress_;
};
