#include "common/TestProgramFolder.h"
#include "maintenance/DbMaintenance.h"
#include "store/DataFileLock.h"
#include "store/OpenDataFile.h"
#include "store/RunningCopyMark.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kWriteAs = "--write-row";
const char* const kAskHolder = "--holder-of";
// The colleague: nobody/nogroup, a user every Debian machine has.
constexpr uid_t kColleagueUid = 65534;
constexpr gid_t kColleagueGid = 65534;

// The colleague's side: opens the shared register as a program copy does and
// stores one row. Exit 0 when it could.
int writeRow(const QString& file, const QString& password) {
    try {
        Database db(file, password);
        db.execute(
            QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES "
                           "((SELECT COALESCE(MAX(CEGKOD), 0) + 1 FROM CEGEK), 'kolléga')"));
        return 0;
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// The colleague's side: how it sees the copy with this entry code. Exit 0
// running, 1 gone, 2 unknown.
int holderOf(const QString& dataFolder, const QString& entryCode) {
    switch (RunningCopyMark::holderOf(dataFolder, entryCode.toInt())) {
        case RunningCopyMark::Holder::Running:
            return 0;
        case RunningCopyMark::Holder::Gone:
            return 1;
        case RunningCopyMark::Holder::Unknown:
            return 2;
    }
    return 3;
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

gid_t groupOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_gid;
}

}  // namespace

// A data folder shared by a group of users: whatever one user's copy creates or
// rewrites there, the others can still open, lock and write.
class TestGroupShare : public QObject {
    Q_OBJECT

    TestProgramFolder folder_;
    QString data_;
    mode_t savedUmask_ = 0;
    bool asRoot_ = false;

    AppContext& context() { return folder_.context(); }
    QString lapok() const { return data_ + QStringLiteral("/LAPOK.MDB"); }

    // The colleague's copy, run under the colleague's user when this test may.
    int colleagueWrites() {
        return colleague(
            {QString::fromLatin1(kWriteAs), lapok(), context().settings().databasePassword});
    }

    int colleague(const QStringList& arguments) {
        QProcess colleague;
        colleague.setChildProcessModifier([] {
            ::setgroups(0, nullptr);
            if (::setgid(kColleagueGid) != 0 || ::setuid(kColleagueUid) != 0) ::_exit(3);
            ::umask(022);
        });
        colleague.start(QCoreApplication::applicationFilePath(), arguments);
        if (!colleague.waitForFinished(60000)) return -1;
        const QByteArray why = colleague.readAllStandardError();
        if (colleague.exitCode() != 0) qWarning("%s", why.constData());
        return colleague.exitCode();
    }

  private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        asRoot_ = ::geteuid() == 0;
        savedUmask_ = ::umask(022);
        data_ = folder_.scratch(QStringLiteral("kozos"));
        QVERIFY(QDir().mkpath(data_));
        QVERIFY(QFile::copy(context().paths().sourceLapokDb(), lapok()));
        context().paths().setDataFolder(data_);
        QVERIFY(QDir().mkpath(context().paths().backupFolder()));
        // The shared folder as an administrator sets it up: group-owned, group
        // writable, new files inheriting the group.
        QVERIFY(::chmod(QFile::encodeName(data_).constData(), 02775) == 0);
        QVERIFY(::chmod(QFile::encodeName(lapok()).constData(), 0664) == 0);
        if (asRoot_) {
            QVERIFY(::chown(QFile::encodeName(data_).constData(), 0, kColleagueGid) == 0);
            QVERIFY(::chown(QFile::encodeName(lapok()).constData(), 0, kColleagueGid) == 0);
            // The colleague must reach the folder through the temporary area.
            for (QString up = data_; up != QDir::tempPath() && up.size() > 1;
                 up = QFileInfo(up).path())
                ::chmod(QFile::encodeName(up).constData(), modeOf(up) | 0055);
        }
    }

    void cleanupTestCase() { ::umask(savedUmask_); }

    void lockFileTakesTheDataFilePermissions() {
        const Database mine = openDataFile(context(), lapok());
        const QString lockFile = DataFileLock::lockFilePathOf(lapok());
        QCOMPARE(modeOf(lockFile), mode_t(0664));
        if (!asRoot_) QSKIP("A second user can be run only by root; the permissions are checked.");
        QCOMPARE(colleagueWrites(), 0);
        QVERIFY(QFile::exists(lockFile));
    }

    // A register open to its group only, in a folder that does not pass its
    // group on: the colleagues can see that this copy runs only when its mark
    // has the register's group and mode.
    void runningMarkTakesTheDataFilePermissions() {
        const QString own = folder_.scratch(QStringLiteral("csoport"));
        QVERIFY(QDir().mkpath(own));
        QVERIFY(::chmod(QFile::encodeName(own).constData(), 0775) == 0);
        const QString registerFile = own + QStringLiteral("/LAPOK.MDB");
        QVERIFY(QFile::copy(context().paths().sourceLapokDb(), registerFile));
        QVERIFY(::chmod(QFile::encodeName(registerFile).constData(), 0660) == 0);
        if (asRoot_)
            QVERIFY(::chown(QFile::encodeName(registerFile).constData(), 0, kColleagueGid) == 0);

        const std::unique_ptr<RunningCopyMark> mark = RunningCopyMark::take(own, 7);
        QVERIFY(mark);
        const QString markFile = RunningCopyMark::pathOf(own, 7);
        QCOMPARE(modeOf(markFile), mode_t(0660));
        QCOMPARE(groupOf(markFile), groupOf(registerFile));
        if (!asRoot_) QSKIP("A second user can be run only by root; the permissions are checked.");
        QCOMPARE(colleague({QString::fromLatin1(kAskHolder), own, QStringLiteral("7")}), 0);
    }

    void compactionKeepsTheSharedPermissions() {
        QVERIFY(DbCompact(context(), QStringLiteral("Lapok"), lapok(), false));
        QCOMPARE(modeOf(lapok()), mode_t(0664));
        if (!asRoot_) QSKIP("A second user can be run only by root; the permissions are checked.");
        QCOMPARE(colleagueWrites(), 0);
        const Database mine = openDataFile(context(), lapok());
        QCOMPARE(colleagueWrites(), 0);
    }
};

int main(int argc, char* argv[]) {
    if (argc == 4 && qstrcmp(argv[1], kWriteAs) == 0)
        return writeRow(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], kAskHolder) == 0)
        return holderOf(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    TestGroupShare test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_group_share.moc"
