#include "app/DataFileCheck.h"
#include "common/TestProgramFolder.h"
#include "maintenance/DbMaintenance.h"
#include "store/DataFileCopy.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <thread>

namespace {

const char* const kWriteAndHang = "--write-and-hang";
constexpr int kCommittedRows = 400;

// The writer's side: commits a few rows, then writes far more rows than the
// page cache holds inside a transaction and waits to be killed before it
// commits. The engine has then put uncommitted pages into the file itself, and
// only the journal beside it knows the file's true content.
bool runWriterIfAsked(int argc, char* argv[]) {
    if (argc != 4 || qstrcmp(argv[1], kWriteAndHang) != 0) return false;
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString password = QString::fromLocal8Bit(argv[3]);
    Database db(file, password);
    db.execute(QStringLiteral("CREATE TABLE TOMEG (SOR INTEGER, SZOVEG TEXT)"));
    const QString committed = QStringLiteral("kész") + QString(1000, u'.');
    db.beginTrans();
    for (int row = 0; row < kCommittedRows; ++row)
        db.execute(QStringLiteral("INSERT INTO TOMEG VALUES (?, ?)"), {row, committed});
    db.commitTrans();
    db.execute(QStringLiteral("PRAGMA cache_size = 10"));
    db.beginTrans();
    db.execute(QStringLiteral("UPDATE TOMEG SET SZOVEG = ?"), {QString(1000, u'-')});
    const QString text(2000, u'x');
    for (int row = 0; row < 2000; ++row)
        db.execute(QStringLiteral("INSERT INTO TOMEG VALUES (?, ?)"), {row + 100000, text});
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Copies taken of a shared file after a copy crashed in the middle of a write
// hold exactly the committed content.
class TestCrashCopies : public QObject {
    Q_OBJECT

    TestProgramFolder folder_;
    QString data_;

    AppContext& context() { return folder_.context(); }
    QString lapok() const { return data_ + QStringLiteral("/LAPOK.MDB"); }

    // Leaves LAPOK.MDB as a killed writer does: uncommitted pages in the file,
    // a hot journal beside it, the lock file left behind.
    bool crashWriter() {
        QProcess writer;
        writer.start(
            QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kWriteAndHang), lapok(), context().settings().databasePassword});
        if (!writer.waitForStarted() || !writer.waitForReadyRead(60000)) return false;
        writer.kill();
        writer.waitForFinished();
        return QFile::exists(DataFileCopy::journalOf(lapok()));
    }

    // Opens a copy as the program would and reads what it holds.
    void expectCommittedOnly(const QString& file) {
        Database db(file, context().settings().databasePassword);
        QCOMPARE(db.integrityProblems(), QString());
        Query rows(db, QStringLiteral("SELECT COUNT(*), SUM(SZOVEG LIKE 'kész*') FROM TOMEG"));
        QVERIFY(rows.next());
        QCOMPARE(rows.number(0), qint64(kCommittedRows));
        QCOMPARE(rows.number(1), qint64(kCommittedRows));
    }

  private slots:
    void init() {
        QVERIFY(folder_.isValid());
        data_ = folder_.scratch(QStringLiteral("adat%1").arg(QDateTime::currentMSecsSinceEpoch()));
        QVERIFY(QDir().mkpath(data_));
        QVERIFY(QDir().mkpath(context().paths().backupFolder()));
        context().paths().setDataFolder(data_);
        QVERIFY(QFile::copy(context().paths().sourceLapokDb(), lapok()));
        QFile::setPermissions(lapok(), QFile::permissions(lapok()) | QFileDevice::WriteOwner);
        QVERIFY(crashWriter());
    }

    void safetyCopyBeforeRepairIsConsistent() {
        folder_.prompter().answer(Msg::Answer::Yes);
        QVERIFY(CheckDataFile(context(), data_, QStringLiteral("Lapok")));
        expectCommittedOnly(context().paths().safetyCopy(QStringLiteral("Lapok")));
        expectCommittedOnly(lapok());
    }

    // Compaction of a file with a hot journal: the compacted file gets the
    // committed content and no stale journal that would be played into it.
    void compactionAfterACrash() {
        QVERIFY(DbCompact(context(), QStringLiteral("Lapok"), lapok(), false));
        QVERIFY(!QFile::exists(DataFileCopy::journalOf(lapok())));
        expectCommittedOnly(lapok());
        expectCommittedOnly(context().paths().compactBackupCopy(QStringLiteral("Lapok")));
    }

    // A journal left beside an older copy is never played into a new one.
    void staleJournalOfTheTargetIsRemoved() {
        const QString target = folder_.scratch(QStringLiteral("masolat.mdb"));
        expectCommittedOnly(lapok());
        QVERIFY(QFile::copy(context().paths().sourceLapokDb(), target));
        QVERIFY(writeFile(DataFileCopy::journalOf(target), QByteArray(4096, '\xd9')));
        QVERIFY(DataFileCopy::copy(lapok(), target));
        QVERIFY(!QFile::exists(DataFileCopy::journalOf(target)));
        expectCommittedOnly(target);
    }
};

int main(int argc, char* argv[]) {
    if (runWriterIfAsked(argc, argv)) return 0;
    QCoreApplication app(argc, argv);
    TestCrashCopies test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crash_copies.moc"
