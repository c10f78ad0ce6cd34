#pragma once

#include <QString>

// How logic tells the user that it is working, without knowing about cursors:
// the program installs one that shows the wait cursor, tests and tools none.
class BusyIndicator {
  public:
    virtual ~BusyIndicator() = default;
    virtual void begin() {}
    virtual void end() {}

    // Called again and again while a data file waits for another program
    // copy's work to end, with the time waited so far; false gives the wait
    // up, and the operation then fails as on a file that stayed busy. May be
    // called from a thread that reads on a second connection.
    virtual bool waitingForFile(const QString& file, int waitedMs) {
        (void)file;
        (void)waitedMs;
        return true;
    }

    // The indicator that shows nothing.
    static BusyIndicator& none() {
        static BusyIndicator silent;
        return silent;
    }
};

// Marks one busy stretch; nested stretches are allowed.
class BusyScope {
  public:
    explicit BusyScope(BusyIndicator& indicator) : indicator_(indicator) { indicator_.begin(); }
    ~BusyScope() { indicator_.end(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    BusyIndicator& indicator_;
};
