#pragma once

#include <QString>

// The operating-system side of the lock file: one open handle with a shared or
// exclusive advisory lock. The only platform-specific code of the data engine.
class PlatformFileLock {
  public:
    PlatformFileLock() = default;
    ~PlatformFileLock();
    PlatformFileLock(const PlatformFileLock&) = delete;
    PlatformFileLock& operator=(const PlatformFileLock&) = delete;

    // Creates the file when missing and locks it without waiting. A new file
    // takes the permission bits of permissionsOf (the data file it belongs
    // to), so that every user who may open the data file may lock it too.
    bool lock(const QString& path, bool exclusive, QString* error,
              const QString& permissionsOf = QString());
    // Releases the lock; removes the file when no other process holds it.
    void releaseAndRemoveIfLast();

    // Whether a lock file exists and some open handle (of any process, this one
    // included) holds a lock on it. Never creates or removes the file.
    static bool isHeld(const QString& path);

  private:
    QString path_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};
