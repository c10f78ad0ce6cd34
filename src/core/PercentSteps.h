#pragma once

#include <QtGlobal>

// Tells a progress display when to move: about once per percent of the total,
// and on the last step. Moving a bar repaints it, which costs more than the row
// or item that one step stands for.
//
//     PercentSteps steps(rowCount);
//     for (...) { ...; if (steps.reached(++done)) bar->setValue(done); }
class PercentSteps {
  public:
    explicit PercentSteps(qint64 total) : total_(total > 0 ? total : 1) {}

    // True when done begins a new percent or is the total.
    bool reached(qint64 done) {
        const qint64 percent = done * 100 / total_;
        if (percent == shown_ && done != total_) return false;
        shown_ = percent;
        return true;
    }

  private:
    qint64 total_;
    qint64 shown_ = 0;
};
