#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>

// A folder on a file system with no free space left. As root a small tmpfs is
// mounted there and filled to the brim; otherwise the folder is ordinary and
// writes are made to fail the same way by a file-size limit of 0 bytes, set
// for this process around an action or for a child process.
class FullDisk {
  public:
    explicit FullDisk(const QString& folder) : folder_(folder) {
        QDir().mkpath(folder_);
        if (geteuid() != 0) return;
        const QByteArray target = QFile::encodeName(folder_);
        if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=256k") != 0) return;
        mounted_ = true;
        refill();
    }
    ~FullDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path() const { return folder_; }
    bool mounted() const { return mounted_; }

    // Places a file there before the disk counts as full (an older export, settings).
    bool place(const QString& name, const QByteArray& bytes) const {
        if (mounted_) QFile::remove(folder_ + QStringLiteral("/kitoltes"));
        QFile file(folder_ + u'/' + name);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        file.close();
        if (mounted_) refill();
        return written;
    }

    template <typename Action>
    auto whileFull(Action action) const {
        if (mounted_) return action();
        const Limit limit;
        return action();
    }

    void prepare(QProcess& process) const {
        if (mounted_) return;
        process.setChildProcessModifier([] { limitFileSize(); });
    }

  private:
    struct Limit {
        Limit() {
            getrlimit(RLIMIT_FSIZE, &saved);
            previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            limitFileSize();
        }
        ~Limit() {
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previousHandler);
        }
        rlimit saved{};
        void (*previousHandler)(int) = nullptr;
    };

    static void limitFileSize() {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
    }

    void refill() const {
        QFile filler(folder_ + QStringLiteral("/kitoltes"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }

    QString folder_;
    bool mounted_ = false;
};
