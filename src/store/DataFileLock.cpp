/*
 * Counts, per absolute data-file path, the connections this process has open. It takes the
 * operating system's lock on the ".ldb" file only for the first connection and drops the entry
 * when the last DataFileLock for that path is destroyed. A shared request joins an existing entry;
 * an exclusive request, or any request while an exclusive one is held, fails.
 */
#include "store/DataFileLock.h"

#include "store/PlatformFileLock.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace {

struct HeldLock {
    int connections = 0;
    bool exclusive = false;
    std::unique_ptr<PlatformFileLock> osLock;
};

// One entry per data file this process has open. The operating system's lock
// belongs to the process, so the connections of the process share it here.
std::map<QString, HeldLock>& locksOfThisProcess() {
    static std::map<QString, HeldLock> locks;
    return locks;
}

}  // namespace

QString DataFileLock::lockFilePathOf(const QString& dataFile) {
    const QFileInfo info(dataFile);
    // For "D:/adat/LAPOK.MDB" this gives "D:/adat/LAPOK.ldb"; completeBaseName drops only the last
    // suffix.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".ldb"));
}

bool DataFileLock::heldByRunningCopy(const QString& dataFile) {
    return PlatformFileLock::isHeld(lockFilePathOf(dataFile));
}

std::unique_ptr<DataFileLock> DataFileLock::acquire(const QString& dataFile, Mode mode,
                                                    QString* error) {
    // The absolute path is the key, so two spellings of the same file share one entry.
    const QString key = QFileInfo(dataFile).absoluteFilePath();
    auto& locks = locksOfThisProcess();
    const bool exclusive = mode == Mode::Exclusive;
    auto it = locks.find(key);
    if (it != locks.end()) {
        // With two shared connections open the count is 2. A third, exclusive request is refused
        // here without touching the operating system's lock.
        if (exclusive || it->second.exclusive) {
            if (error)
                *error =
                    QStringLiteral("Az adatbázist egy másik felhasználó kizárólagosan használja.");
            return nullptr;
        }
        ++it->second.connections;
        return std::unique_ptr<DataFileLock>(new DataFileLock(key));
    }
    auto osLock = std::make_unique<PlatformFileLock>();
    if (!osLock->lock(lockFilePathOf(key), exclusive, error, key)) return nullptr;
    locks[key] = HeldLock{1, exclusive, std::move(osLock)};
    return std::unique_ptr<DataFileLock>(new DataFileLock(key));
}

DataFileLock::~DataFileLock() {
    auto& locks = locksOfThisProcess();
    auto it = locks.find(key_);
    if (it == locks.end()) return;
    // Erasing the entry destroys its PlatformFileLock.
    if (--it->second.connections == 0) locks.erase(it);
}
