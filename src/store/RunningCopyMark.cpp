#include "store/RunningCopyMark.h"

#include "core/ProgramPaths.h"

#include <QFile>

QString RunningCopyMark::pathOf(const QString& dataFolder, int entryCode) {
    return dataFolder + QStringLiteral("/PELDANY_%1.ldb").arg(entryCode, 4, 10, QLatin1Char('0'));
}

std::unique_ptr<RunningCopyMark> RunningCopyMark::take(const QString& dataFolder, int entryCode) {
    if (entryCode <= 0) return nullptr;
    std::unique_ptr<RunningCopyMark> mark(new RunningCopyMark);
    // The colleagues' copies must read the mark to see that this one runs, so
    // it takes the register's permissions, as the lock files do.
    if (!mark->lock_.lock(pathOf(dataFolder, entryCode), true, nullptr,
                          ProgramPaths::lapokDbIn(dataFolder)))
        return nullptr;
    return mark;
}

RunningCopyMark::Holder RunningCopyMark::holderOf(const QString& dataFolder, int entryCode) {
    const QString path = pathOf(dataFolder, entryCode);
    if (!QFile::exists(path)) return Holder::Unknown;
    return PlatformFileLock::isHeld(path) ? Holder::Running : Holder::Gone;
}
