#pragma once

#include "app/FileWaitSign.h"
#include "core/BusyIndicator.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <memory>

// The hourglass pointer, the program's one way of showing that it works:
// installed in the context for logic, begun and ended by windows directly.
// A wait for a file another copy is busy with gets its own sign besides.
class WaitCursorIndicator final : public BusyIndicator {
  public:
    void begin() override { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    void end() override { QGuiApplication::restoreOverrideCursor(); }
    bool waitingForFile(const QString& file, int waitedMs) override {
        // A reading thread of its own (the register browser's) waits without
        // a sign; the sign lives on the windows' thread.
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) return true;
        if (!fileWait_) fileWait_ = std::make_unique<FileWaitSign>();
        return fileWait_->waiting(file, waitedMs);
    }

  private:
    std::unique_ptr<FileWaitSign> fileWait_;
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
