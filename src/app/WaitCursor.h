#pragma once

#include "core/BusyIndicator.h"

#include <QCursor>
#include <QGuiApplication>

// The hourglass pointer, the program's one way of showing that it works:
// installed in the context for logic, begun and ended by windows directly.
class WaitCursorIndicator final : public BusyIndicator {
  public:
    void begin() override { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    void end() override { QGuiApplication::restoreOverrideCursor(); }
};

// Shows the hourglass pointer for as long as it lives.
class WaitCursor {
  public:
    WaitCursor() { indicator_.begin(); }
    ~WaitCursor() { indicator_.end(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    WaitCursorIndicator indicator_;
};
