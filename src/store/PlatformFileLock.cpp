#include "store/PlatformFileLock.h"

#include <QThread>

#ifdef _WIN32
#include <windows.h>
#include <QDir>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#endif

namespace {
// A closing copy holds the lock exclusively for a moment while it removes the
// file; an opener waits that long before it calls the file taken.
constexpr int kOpenAttempts = 200;
constexpr int kAttemptPauseMs = 2;
}  // namespace

#ifdef _WIN32

namespace {

// DELETE access lets the last holder mark the file for removal on closing.
HANDLE openLockFile(const QString& path, DWORD disposition) {
    return CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()),
                       GENERIC_READ | GENERIC_WRITE | DELETE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A closing copy marks the file for removal while it holds it exclusively;
// the name stays until its last handle closes.
bool removalPending(HANDLE h) {
    FILE_STANDARD_INFO info{};
    return GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof(info)) &&
           info.DeletePending;
}

}  // namespace

PlatformFileLock::~PlatformFileLock() {
    releaseAndRemoveIfLast();
}

bool PlatformFileLock::lock(const QString& path, bool exclusive, QString* error,
                            const QString& permissionsOf) {
    Q_UNUSED(permissionsOf);
    path_ = path;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        HANDLE h = openLockFile(path, OPEN_ALWAYS);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD reason = GetLastError();
            // A file marked for removal refuses every opener until it is gone,
            // which takes the closing copy a moment.
            if (reason == ERROR_ACCESS_DENIED && attempt + 1 < kOpenAttempts) {
                QThread::msleep(kAttemptPauseMs);
                continue;
            }
            if (error)
                *error = QStringLiteral("A zárolófájl nem hozható létre: %1 (%2)")
                             .arg(QDir::toNativeSeparators(path),
                                  qt_error_string(static_cast<int>(reason)));
            return false;
        }
        OVERLAPPED ov{};
        const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
        if (LockFileEx(h, flags, 0, 1, 0, &ov)) {
            // Opened just before a closing copy marked it: a lock on a file
            // that is about to vanish, which nobody else would see.
            if (!removalPending(h)) {
                handle_ = h;
                return true;
            }
            UnlockFileEx(h, 0, 1, 0, &ov);
            CloseHandle(h);
            QThread::msleep(kAttemptPauseMs);
            continue;
        }
        CloseHandle(h);
        if (exclusive) break;
        QThread::msleep(kAttemptPauseMs);
    }
    if (error)
        *error = QStringLiteral("Az adatbázist egy másik felhasználó kizárólagosan használja.");
    return false;
}

void PlatformFileLock::releaseAndRemoveIfLast() {
    if (!handle_) return;
    HANDLE h = static_cast<HANDLE>(handle_);
    OVERLAPPED ov{};
    UnlockFileEx(h, 0, 1, 0, &ov);
    if (LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY | LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &ov)) {
        FILE_DISPOSITION_INFO info{TRUE};
        SetFileInformationByHandle(h, FileDispositionInfo, &info, sizeof(info));
    }
    CloseHandle(h);
    handle_ = nullptr;
}

bool PlatformFileLock::isHeld(const QString& path) {
    // Read access is enough to test a lock, and works on a file we may not change.
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED ov{};
    const bool free =
        LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY | LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &ov);
    if (free) UnlockFileEx(h, 0, 1, 0, &ov);
    CloseHandle(h);
    return !free;
}

#else

namespace {

// Only the owner may change them, which is the copy that made the file. The
// group goes first, as a change of group may clear mode bits: group bits are
// worth little on a file of another group than the colleagues'. A user outside
// the data file's group cannot give it, and the folder's group stays then.
void matchPermissions(int fd, const QString& model) {
    struct stat modelInfo = {};
    struct stat own = {};
    if (model.isEmpty() || ::stat(model.toLocal8Bit().constData(), &modelInfo) != 0) return;
    if (::fstat(fd, &own) != 0 || own.st_uid != ::geteuid()) return;
    if (own.st_gid != modelInfo.st_gid) {
        [[maybe_unused]] const bool regrouped =
            ::fchown(fd, static_cast<uid_t>(-1), modelInfo.st_gid) == 0;
    }
    ::fchmod(fd, modelInfo.st_mode & 0666);
}

}  // namespace

PlatformFileLock::~PlatformFileLock() {
    releaseAndRemoveIfLast();
}

bool PlatformFileLock::lock(const QString& path, bool exclusive, QString* error,
                            const QString& permissionsOf) {
    path_ = path;
    const QByteArray native = path.toLocal8Bit();
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        int reason = errno;
        // A lock file a colleague made and we may only read still takes a lock.
        if (fd < 0 && reason == EACCES) {
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
            // No file to read means the folder refused to make one: that
            // refusal, not the missing file, is the reason.
            if (fd < 0 && errno != ENOENT) reason = errno;
        }
        if (fd < 0) {
            if (error)
                *error = QStringLiteral("A zárolófájl nem hozható létre: %1 (%2)")
                             .arg(path, QString::fromLocal8Bit(std::strerror(reason)));
            return false;
        }
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            // A closing copy may have removed the file between our open and our
            // lock; then we hold a lock on a file nobody else sees.
            struct stat held = {};
            struct stat named = {};
            if (::fstat(fd, &held) == 0 && ::stat(native.constData(), &named) == 0 &&
                held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
                fd_ = fd;
                matchPermissions(fd, permissionsOf);
                return true;
            }
            ::close(fd);
            continue;
        }
        ::close(fd);
        if (exclusive) break;
        QThread::msleep(kAttemptPauseMs);
    }
    if (error)
        *error = QStringLiteral("Az adatbázist egy másik felhasználó kizárólagosan használja.");
    return false;
}

void PlatformFileLock::releaseAndRemoveIfLast() {
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) ::unlink(path_.toLocal8Bit().constData());
    ::close(fd_);
    fd_ = -1;
}

bool PlatformFileLock::isHeld(const QString& path) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // flock belongs to the open file description, so a lock this process holds
    // through another descriptor counts as held too.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

#endif
