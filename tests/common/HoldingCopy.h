#pragma once

#include <QProcess>
#include <QString>

// A second program copy that keeps one data file open: the running test program
// started again with "--hold-open FILE". Tests use it where another copy must
// really hold the file, because on Linux nothing else stops a copy of an open file.
class HoldingCopy {
  public:
    enum class Hold {
        Open,     // the file open, as a copy between two operations holds it
        Reading,  // in the middle of a read: no other copy can commit a write until it ends
    };

    explicit HoldingCopy(const QString& dataFile, Hold hold = Hold::Open);
    ~HoldingCopy() { kill(); }
    HoldingCopy(const HoldingCopy&) = delete;
    HoldingCopy& operator=(const HoldingCopy&) = delete;

    bool started() const { return started_; }
    bool running() const { return process_.state() == QProcess::Running; }
    // Ends the copy as a crash would: its lock file stays behind.
    void kill();

    // Call first in the test program's main: when started as a holding copy,
    // holds the file until killed and returns true.
    static bool runIfAsked(int argc, char* argv[]);

  private:
    QProcess process_;
    bool started_ = false;
};
