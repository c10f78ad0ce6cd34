#include "common/LogicTestBase.h"
#include "store/DataFileLock.h"
#include "store/EntryCodes.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <array>

namespace {

constexpr int kProcessTimeoutMs = 120000;

QString driverProgram() {
    return TestProgramFolder::builtProgramFolder() + QStringLiteral("/orvenyes-keydriver");
}

}  // namespace

// Several program copies, each a real process with its own program folder, on
// one shared data folder. The in-process copy of the fixture plays the clerk
// at another workstation.
class KeyProcessesTest : public LogicTestBase {
    Q_OBJECT

  private:
    QString lapokPath() { return context().paths().lapokDb(); }
    Database lapok() { return openDataFile(context(), lapokPath()); }

    // A program folder of its own for one more program copy.
    QString programCopy(const QString& name) {
        const QString path = folder().scratch(name);
        if (!TestProgramFolder::copyTree(TestProgramFolder::builtProgramFolder(), path)) return {};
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
    void fourCopiesNeverShareACode() {
        const QString data = context().paths().dataFolder();
        std::array<QProcess, 4> drivers;
        QStringList copies;
        for (std::size_t i = 0; i < drivers.size(); ++i) {
            copies << programCopy(QStringLiteral("masolat%1").arg(i));
            QVERIFY(!copies.last().isEmpty());
        }
        for (std::size_t i = 0; i < drivers.size(); ++i)
            drivers[i].start(driverProgram(), {copies.at(int(i)), data, QStringLiteral("CEGEK"),
                                               QStringLiteral("100")});

        QList<int> codes;
        for (QProcess& driver : drivers) {
            QVERIFY(driver.waitForFinished(kProcessTimeoutMs));
            QVERIFY2(driver.exitStatus() == QProcess::NormalExit && driver.exitCode() == 0,
                     qPrintable(report(driver)));
            const QList<QByteArray> lines = driver.readAllStandardOutput().split('\n');
            int printed = 0;
            for (const QByteArray& line : lines) {
                if (line.trimmed().isEmpty()) continue;
                bool number = false;
                codes << line.trimmed().toInt(&number);
                QVERIFY2(number, line.constData());
                ++printed;
            }
            QCOMPARE(printed, 100);
        }
        QCOMPARE(QSet<int>(codes.begin(), codes.end()).size(), 400);
        QCOMPARE(*std::min_element(codes.begin(), codes.end()), 1);
        QCOMPARE(*std::max_element(codes.begin(), codes.end()), 400);
        QCOMPARE(row(QStringLiteral("CEGEK")).section(u'/', 0, 0), QStringLiteral("400"));
        Database db = lapok();
        QCOMPARE(db.openRecordset(QStringLiteral("SELECT * FROM KMTKODOK WHERE TRANSLOCK = TRUE"))
                     .recordCount(),
                 0);

        QSet<int> entryCodes;
        for (const QString& copy : copies) entryCodes << lastRunOf(copy);
        QCOMPARE(entryCodes.size(), 4);
        QVERIFY(!entryCodes.contains(0));
    }

    // A copy that holds a code row keeps the others asking while it runs; once it
    // is killed, the next copy that meets its mark frees it without a question.
    void rowOfAKilledCopyIsFreedWithoutAQuestion() {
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
        // The crash leaves the lock file behind, as the login's damage check expects.
        QVERIFY(QFile::exists(DataFileLock::lockFilePathOf(lapokPath())));
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("6/5/1/%1").arg(holderCode));

        // The killed copy's mark is freed by the next copy that meets it.
        QCOMPARE(keys.newCode(QStringLiteral("CEGEK")), 7);
        QVERIFY(keys.releaseCode(QStringLiteral("CEGEK"), 7));
        QCOMPARE(prompter().shown.size(), 1);
        QCOMPARE(row(QStringLiteral("CEGEK")), QStringLiteral("7/6/0/%1").arg(context().entryCode));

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
};

QTEST_GUILESS_MAIN(KeyProcessesTest)
#include "tst_key_processes.moc"
