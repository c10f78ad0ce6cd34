#pragma once

// How logic tells the user that it is working, without knowing about cursors:
// the program installs one that shows the wait cursor, tests and tools none.
class BusyIndicator {
  public:
    virtual ~BusyIndicator() = default;
    virtual void begin() {}
    virtual void end() {}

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
