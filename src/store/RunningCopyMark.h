#pragma once

#include "store/PlatformFileLock.h"

#include <QString>
#include <memory>

// Shows the other program copies on a data folder that the copy with an entry
// code is still running: a small file in the data folder that the copy holds
// locked for as long as it runs. The operating system lets the lock go when a
// copy dies, so a code-table row marked by a copy whose mark nobody holds was
// left behind by a crash and may be freed.
class RunningCopyMark {
  public:
    enum class Holder {
        Running,  // the copy with this entry code runs
        Gone,     // it ran, and ended without clearing its mark
        Unknown,  // no mark: a copy that could not make one, or none ever ran
    };

    // Takes this copy's mark; null when the data folder does not let it.
    static std::unique_ptr<RunningCopyMark> take(const QString& dataFolder, int entryCode);
    static Holder holderOf(const QString& dataFolder, int entryCode);
    static QString pathOf(const QString& dataFolder, int entryCode);

  private:
    RunningCopyMark() = default;
    PlatformFileLock lock_;
};
