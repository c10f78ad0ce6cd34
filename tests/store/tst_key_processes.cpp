// Several program copies, each a real process with its own program folder, on
// one shared register: a data folder, or a database of the tests' own
// PostgreSQL cluster. The in-process copy of the fixture plays the clerk at
// another workstation.
#include "KeyTestRegisters.h"
#include "common/LogicTestBase.h"
#include "store/DataFileLock.h"
#include "store/EntryCodes.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/RunningCopyMark.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kProcessTimeoutMs = 120000;

QString driverProgram() {
    return TestProgramFolder::builtProgramFolder() + QStringLiteral("/orvenyes-keydriver");
}

const QString kSqlite = KeyTestRegisters::sqlite();
const QString kServer = KeyTestRegisters::server();

// The codes a driver printed: complete lines only, since a killed driver may
// have died in the middle of one.
QList<int> printedCodes(const QByteArray& output, bool* wellFormed) {
    QList<int> codes;
    *wellFormed = true;
    const qsizetype complete = output.lastIndexOf('\n') + 1;
    for (const QByteArray& line : output.left(complete).split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        bool number = false;
        codes << line.trimmed().toInt(&number);
        if (!number) *wellFormed = false;
    }
    return codes;
}

}  // namespace

class KeyProcessesTest : public LogicTestBase {
    Q_OBJECT

  private:
    KeyTestRegisters registers_;

    QString lapokPath() { return context().paths().lapokDb(); }
    Database lapok() { return openDataFile(context(), lapokPath()); }

    void useEngine(const QString& engine) {
        const QString failure = registers_.use(context(), engine);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // A program folder of its own for one more program copy: what the key
    // driver reads of it, its KMT.mdb and its settings.
    QString programCopy(const QString& name) {
        const QString path = folder().scratch(name);
        const ProgramPaths built(TestProgramFolder::builtProgramFolder());
        const ProgramPaths copy(path);
        if (!QDir().mkpath(copy.kmtFolder()) || !QDir().mkpath(copy.networkFolder()) ||
            !QFile::copy(built.kmtDb(), copy.kmtDb()) ||
            !QFile::copy(built.networkIni(), copy.networkIni()))
            return {};
        return path;
    }

    QString row(const QString& name) {
        Database db = lapok();
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME = ?"), {name});
        return QStringLiteral("%1/%2/%3/%4")
            .arg(rs.number("NEWKOD"))
            .arg(rs.number("OLDKOD"))
            .arg(rs.flag("TRANSLOCK") ? 1 : 0)
            .arg(rs.number("BELEPKOD"));
    }

    // The entry code a program copy stored for its last run.
    int lastRunOf(const QString& programFolder) {
        const ProgramPaths paths(programFolder);
        Database db = openDataFile(context(), paths.kmtDb());
        Recordset rs = db.openRecordset(QStringLiteral("BELEP"));
        rs.moveLast();
        return static_cast<int>(rs.number("BELEPKOD"));
    }

    // The locks and sessions other than the asking one on the register's
    // database, "locks/sessions", as the server's administrator sees them.
    QString serverLeftovers() {
        const QString database = registers_.database();
        return registers_.cluster().adminSql(
            QStringLiteral("postgres"),
            QStringLiteral("SELECT (SELECT count(*) FROM pg_locks l JOIN pg_database d ON "
                           "d.oid = l.database WHERE d.datname = '%1' AND l.pid <> "
                           "pg_backend_pid()) || '/' || (SELECT count(*) FROM "
                           "pg_stat_activity WHERE datname = '%1' AND pid <> pg_backend_pid())")
                .arg(database));
    }

    RunningCopyMark::Holder holderOf(const QString& engine, int entryCode) {
        if (engine == kSqlite) return RunningCopyMark::holderOf(context().dataFolder(), entryCode);
        Database db = lapok();
        return RunningCopyMark::holderOn(db, entryCode);
    }

    static QString report(QProcess& process) {
        return QStringLiteral("exit %1: %2")
            .arg(process.exitCode())
            .arg(QString::fromUtf8(process.readAllStandardError()));
    }

    void setUp() override {
        const QString data = folder().scratch(QStringLiteral("kozos"));
        QVERIFY(QDir().mkpath(data));
        context().paths().setDataFolder(data);
        QVERIFY(QFile::copy(context().paths().sourceLapokDb(), context().paths().lapokDb()));
        QVERIFY(QFile::copy(context().paths().sourceBlokkodDb(), context().paths().blokkodDb()));
    }

  private slots:
    void initTestCase() {
        const QString failure = registers_.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanupTestCase() { registers_.stop(); }

    void copiesNeverShareACode_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("count");
        QTest::newRow("4 x 100 / sqlite") << kSqlite << 4 << 100;
        QTest::newRow("8 x 200 / server") << kServer << 8 << 200;
    }

    void copiesNeverShareACode() {
        QFETCH(QString, engine);
        QFETCH(int, copies);
        QFETCH(int, count);
        useEngine(engine);
        if (QTest::currentTestFailed()) return;
        const QString data = context().paths().dataFolder();
        std::vector<std::unique_ptr<QProcess>> drivers;
        QStringList folders;
        for (int i = 0; i < copies; ++i) {
            folders << programCopy(QStringLiteral("masolat%1").arg(i));
            QVERIFY(!folders.last().isEmpty());
        }
        for (const QString& copy : folders) {
            drivers.push_back(std::make_unique<QProcess>());
            drivers.back()->start(driverProgram(),
                                  {copy, data, QStringLiteral("CEGEK"), QString::number(count)});
        }

        QList<int> codes;
        for (const auto& driver : drivers) {
            QVERIFY(driver->waitForFinished(kProcessTimeoutMs));
            QVERIFY2(driver->exitStatus() == QProcess::NormalExit && driver->exitCode() == 0,
                     qPrintable(report(*driver)));
            bool wellFormed = false;
            const QList<int> printed = printedCodes(driver->readAllStandardOutput(), &wellFormed);
            QVERIFY(wellFormed);
            QCOMPARE(printed.size(), count);
            codes << printed;
        }
        const int all = copies * count;
        QCOMPARE(QSet<int>(codes.begin(), codes.end()).size(), all);
        QCOMPARE(*std::min_element(codes.begin(), codes.end()), 1);
        QCOMPARE(*std::max_element(codes.begin(), codes.end()), all);
        QCOMPARE(row(QStringLiteral("CEGEK")).section(u'/', 0, 0), QString::number(all));
        Database db = lapok();
        QCOMPARE(db.openRecordset(QStringLiteral("SELECT * FROM KMTKODOK WHERE TRANSLOCK = TRUE"))
                     .recordCount(),
                 0);

        QSet<int> entryCodes;
        for (const QString& copy : folders) entryCodes << lastRunOf(copy);
        QCOMPARE(entryCodes.size(), copies);
        QVERIFY(!entryCodes.contains(0));
    }

    void rowOfAKilledCopyIsFreedWithoutAQuestion_data() {
        QTest::addColumn<QString>("engine");
        QTest::newRow("sqlite") << kSqlite;
        QTest::newRow("server") << kServer;
    }

    // A copy that holds a code row keeps the others asking while it runs; once it
    // is killed, the next copy that meets its mark frees it without a question,
    // and its entry code is free for another copy at once.
    void rowOfAKilledCopyIsFreedWithoutAQuestion() {
        QFETCH(QString, engine);
        useEngine(engine);
        if (QTest::currentTestFailed()) return;
        const QString data = context().paths().dataFolder();
        {
            Database db = lapok();
            for (int code = 1; code <= 5; ++code)
                db.execute(QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES (?, 'cég')"),
                           {code});
            db.execute(QStringLiteral(
                "UPDATE KMTKODOK SET NEWKOD = 5, OLDKOD = 4 WHERE TABLENAME = 'CEGEK'"));
        }

        // This copy has logged in before the other one crashes.
        EntryCodes login(context());
        QCOMPARE(login.run(), EntryCodes::Result::Success);

        const QString crashing = programCopy(QStringLiteral("osszeomlo"));
        QVERIFY(!crashing.isEmpty());
        QProcess holder;
        holder.start(driverProgram(), {QStringLiteral("--hold"), crashing, data,
                                       QStringLiteral("CEGEK"), QStringLiteral("1")});
        while (!holder.canReadLine())
            QVERIFY2(holder.waitForReadyRead(kProcessTimeoutMs), qPrintable(report(holder)));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("6"));
        const int holderCode = lastRunOf(crashing);
        QVERIFY(holderCode != context().entryCode);
        // While the holder runs, no other copy can have its entry code.
        QVERIFY(!RunningCopyMark::take(data, holderCode));

        // While the holder runs, its mark stands and this copy asks, as always.
        const QString busyQuestion =
            QStringLiteral("A CEGEK táblát a %1 folyamatosan zárolja! Folytatja a próbálkozást?")
                .arg(holderCode);
        prompter().answer(Msg::Answer::No);
        KeyAllocation keys(context());
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 0);
        QCOMPARE(keys.contendedReads(), 20);
        QCOMPARE(prompter().texts(), QStringList{busyQuestion});

        holder.kill();
        QVERIFY(holder.waitForFinished(kProcessTimeoutMs));
        // The crash leaves the lock file behind in a folder, as the login's
        // damage check expects; a server keeps no such thing.
        if (engine == kSqlite) QVERIFY(QFile::exists(DataFileLock::lockFilePathOf(lapokPath())));
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("6/5/1/%1").arg(holderCode));

        // The killed copy no longer counts as running as soon as the server has
        // seen its connection end (the operating system, its file).
        QElapsedTimer freed;
        freed.start();
        QTRY_VERIFY_WITH_TIMEOUT(holderOf(engine, holderCode) == RunningCopyMark::Holder::Gone,
                                 1000);
        qInfo("entry code %d free again after %lld ms", holderCode, qlonglong(freed.elapsed()));

        // The killed copy's mark is freed by the next copy that meets it.
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 7);
        QVERIFY(keys.releaseCode(QStringLiteral("CEGEK"), 7));
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("7/6/0/%1").arg(context().entryCode));
        // Its entry code is another copy's for the taking.
        QVERIFY(RunningCopyMark::take(data, holderCode));

        // A third copy from the command line goes on the same way.
        const QString third = programCopy(QStringLiteral("harmadik"));
        QProcess next;
        next.start(driverProgram(), {QStringLiteral("--answer-no"), third, data,
                                     QStringLiteral("CEGEK"), QStringLiteral("1")});
        QVERIFY(next.waitForFinished(kProcessTimeoutMs));
        QVERIFY2(next.exitCode() == 0, qPrintable(report(next)));
        QCOMPARE(next.readAllStandardOutput().trimmed(), QByteArray("8"));

        // The crashed copy's next login still puts the code counter right.
        QProcess relogin;
        relogin.start(driverProgram(),
                      {crashing, data, QStringLiteral("CEGEK"), QStringLiteral("0")});
        QVERIFY(relogin.waitForFinished(kProcessTimeoutMs));
        QVERIFY2(relogin.exitCode() == 0, qPrintable(report(relogin)));
    }

    // Copies killed at random moments of their work, a few times over: no code
    // is ever handed out twice, and once every copy has ended the server holds
    // no lock and no session of theirs, and the next copy goes straight on.
    void killedCopiesLeaveNoDuplicateAndNoLock() {
        useEngine(kServer);
        if (QTest::currentTestFailed()) return;
        const QString data = context().paths().dataFolder();
        constexpr int kCopies = 4;
        constexpr int kTrials = 4;
        QStringList folders;
        for (int i = 0; i < kCopies; ++i) {
            folders << programCopy(QStringLiteral("masolat%1").arg(i));
            QVERIFY(!folders.last().isEmpty());
        }
        QRandomGenerator random(QRandomGenerator::global()->generate());
        QList<int> codes;
        int killed = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            std::vector<std::unique_ptr<QProcess>> drivers;
            for (const QString& copy : folders) {
                drivers.push_back(std::make_unique<QProcess>());
                drivers.back()->start(driverProgram(),
                                      {copy, data, QStringLiteral("CEGEK"), QStringLiteral("150")});
            }
            for (const auto& driver : drivers) QVERIFY(driver->waitForStarted());
            QTest::qWait(int(random.bounded(150, 1500)));
            // One or two of them die, whatever they are doing.
            const int victims = 1 + int(random.bounded(2));
            for (int v = 0; v < victims; ++v) {
                QProcess& victim = *drivers.at(random.bounded(kCopies));
                if (victim.state() != QProcess::Running) continue;
                victim.kill();
                ++killed;
            }
            for (const auto& driver : drivers) {
                QVERIFY(driver->waitForFinished(kProcessTimeoutMs));
                bool wellFormed = false;
                codes << printedCodes(driver->readAllStandardOutput(), &wellFormed);
                QVERIFY(wellFormed);
                if (driver->exitStatus() == QProcess::NormalExit)
                    QVERIFY2(driver->exitCode() == 0, qPrintable(report(*driver)));
            }
            QTRY_COMPARE_WITH_TIMEOUT(serverLeftovers(), QStringLiteral("0/0"), 5000);
        }
        QVERIFY(killed > 0);
        QCOMPARE(QSet<int>(codes.begin(), codes.end()).size(), codes.size());
        const int largest = *std::max_element(codes.begin(), codes.end());
        QVERIFY(row(QStringLiteral("CEGEK")).section(u'/', 0, 0).toInt() >= largest);

        // A mark a killed copy left in the row is no lock: a copy that would
        // give up at the first question gets its code at once.
        QProcess next;
        next.start(driverProgram(), {QStringLiteral("--answer-no"), folders.first(), data,
                                     QStringLiteral("CEGEK"), QStringLiteral("1")});
        QVERIFY(next.waitForFinished(kProcessTimeoutMs));
        const QString said = QString::fromUtf8(next.readAllStandardError());
        QVERIFY2(next.exitCode() == 0, qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("Folytatja")), qPrintable(said));
        QVERIFY(next.readAllStandardOutput().trimmed().toInt() > largest);
        QCOMPARE(row(QStringLiteral("CEGEK")).section(u'/', 2, 2), QStringLiteral("0"));
        qInfo("%lld codes from %d trials, %d copies killed", qlonglong(codes.size()), kTrials,
              killed);
    }
};

QTEST_GUILESS_MAIN(KeyProcessesTest)
#include "tst_key_processes.moc"
