#include "maintenance/LeftLockFile.h"

#include "store/DataFileLock.h"

#include <QFile>

bool RemoveLeftLockFile(const QString& dataFile) {
    const QString lockFile = DataFileLock::lockFilePathOf(dataFile);
    if (!QFile::exists(lockFile)) return true;
    {
        // Only a copy that is still running holds the lock; taking it
        // exclusively proves nobody does, and the last holder's release
        // removes the file.
        QString why;
        const auto lock = DataFileLock::acquire(dataFile, DataFileLock::Mode::Exclusive, &why);
        if (!lock) return false;
    }
    if (QFile::exists(lockFile)) QFile::remove(lockFile);
    return !QFile::exists(lockFile);
}
