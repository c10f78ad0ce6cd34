// The administrator's commands for scripts (orvenyes-cli backup, restore, merge,
// check), run as real processes on real data folders: their exit codes and
// messages, a merge killed half-way, and a merge that must not run twice.
#include "common/CliProcess.h"
#include "common/FileHelpers.h"
#include "common/HoldingCopy.h"
#include "common/LogicTestBase.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

using TestFiles::contents;
using TestFiles::writeFile;

using CliRun = CliProcess::Run;

// An older installation's data folder: its LAPOK.MDB and BLOKKOD.MDB, filled
// with companies that each have one submission and its TEÁOR items.
class OlderDataFolder {
  public:
    // Copies the program's source LAPOK and BLOKKOD files into the new folder. The chain of &&
    // stops at the first failing step, so valid_ is true only when the folder, both copies and
    // both permission changes all succeeded. The copies are made owner read-write so that fill()
    // can write to them whatever permissions the source files had.
    OlderDataFolder(AppContext& context, const QString& path) : path_(path) {
        const ProgramPaths& paths = context.paths();
        password_ = context.settings().databasePassword;
        valid_ = QDir().mkpath(path) && QFile::copy(paths.sourceLapokDb(), lapok()) &&
                 QFile::copy(paths.sourceBlokkodDb(), blok()) &&
                 QFile::setPermissions(lapok(), QFile::ReadOwner | QFile::WriteOwner) &&
                 QFile::setPermissions(blok(), QFile::ReadOwner | QFile::WriteOwner);
    }
    bool isValid() const { return valid_; }
    QString path() const { return path_; }
    QString lapok() const { return path_ + QStringLiteral("/LAPOK.MDB"); }
    QString blok() const { return path_ + QStringLiteral("/BLOKKOD.MDB"); }

    // Each company code from 1 to companies gets one CEGEK row, one DOKUMENTUM row and one LAPOK
    // row, plus its own index table and itemsEach items. Both files take their writes inside a
    // transaction and are committed only at the end. With fill(150, 20) this makes 150 companies,
    // 150 submissions and 3000 items, the counts the merge test expects.
    void fill(int companies, int itemsEach) {
        Database register_(lapok(), password_);
        Database index(blok(), password_);
        Transaction registerWrite(register_);
        Transaction indexWrite(index);
        // Item codes run on across companies instead of restarting, so they stay unique in
        // VA8_9Data. Company 2's first item is itemsEach + 1.
        int item = 0;
        for (int company = 1; company <= companies; ++company) {
            register_.execute(QStringLiteral("INSERT INTO CEGEK VALUES (?, ?, '01-09-563718', "
                                             "'24861359-2-42', '', 0, ?, '', '')"),
                              {company, QStringLiteral("Régi cég %1").arg(company),
                               QStringLiteral("Régi cég %1 Kft.").arg(company)});
            // The document code is the company code, because each company has exactly one
            // submission.
            register_.execute(QStringLiteral("INSERT INTO DOKUMENTUM VALUES (?, ?, 'Módosítás', "
                                             "'2009.04.01', 'Minta Elek', 'Pécs', 0)"),
                              {company, company});
            register_.execute(QStringLiteral("INSERT INTO LAPOK VALUES (?, 'VA8_9', 0, 1, 0)"),
                              {company});
            // The company code is padded to four digits: company 7 gives KMT_0007 and company 150
            // gives KMT_0150.
            const QString table = QStringLiteral("KMT_%1").arg(company, 4, 10, QLatin1Char('0'));
            index.execute(QStringLiteral("CREATE TABLE %1 (TIPUSKOD TEXT (10) NOT NULL, LAPTETKOD "
                                         "LONG NOT NULL, LAPBKKOD TEXT (20) NOT NULL, BK_P1 SHORT "
                                         "NOT NULL, BK_P2 SHORT NOT NULL, MEZONEV TEXT (20) NOT "
                                         "NULL, TOROLVE BYTE, TOROLT BIT)")
                              .arg(table));
            for (int serial = 1; serial <= itemsEach; ++serial) {
                ++item;
                // The row uses the running item code for LAPTETKOD, the company code for both
                // CEGKOD and DOKKOD, and the serial within the company for BK9_01P2.
                register_.execute(
                    QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, "
                                   "BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, "
                                   "TOROLT) VALUES (?, ?, ?, 9, 9, ?, '0111', '08', ?, 0)"),
                    {item, company, company, serial, QStringLiteral("Tétel %1").arg(serial)});
                // The index row points at the same item code and repeats the serial in BK_P2, so
                // the register row and the index row pair up one to one.
                index.execute(QStringLiteral("INSERT INTO %1 VALUES ('VA8_9', ?, '29', 9, ?, "
                                             "'BK9_01', 0, 0)")
                                  .arg(table),
                              {item, serial});
            }
        }
        // Both files are committed only after every row is in. The index file is committed before
        // the register.
        indexWrite.commit();
        registerWrite.commit();
    }

  private:
    QString path_;
    QString password_;
    bool valid_ = false;
};

}  // namespace

// Gets its own data folder (DataFolder::Own), so the commands' writes to the data files cannot
// reach other test classes.
class AdminCommandsTest : public LogicTestBase {
    Q_OBJECT
  public:
    AdminCommandsTest() : LogicTestBase(DataFolder::Own) {}

  private:
    // Starts the command-line program without waiting for it. The kill test uses this so it can
    // act while the program runs. run() below waits for the exit and returns the exit code and
    // stderr.
    void start(QProcess& process, const QStringList& arguments) {
        process.start(CliProcess::program(folder().path()), arguments);
    }
    CliRun run(const QStringList& arguments) { return CliProcess::run(folder().path(), arguments); }
    QString dataFolder() { return data().path(); }
    // Counts read through data(), so they show what a later process sees in the files, whatever
    // the command-line process did.
    int companies() { return data().count(QStringLiteral("SELECT * FROM CEGEK")); }
    int items() { return data().count(QStringLiteral("SELECT * FROM VA8_9Data")); }

    // Sets up 40 companies with codes 1 to 40, an index table for company 1 only (KMT_0001), and
    // the CEGEK key row at 40. The check test and the merge test compare against exactly these
    // numbers.
    void setUp() override {
        for (int code = 1; code <= 40; ++code)
            data().addCompany(code, QStringLiteral("Iroda %1").arg(code));
        QVERIFY(data().addCompanyIndex(1));
        data().setNextCode(QStringLiteral("CEGEK"), 40);
    }

  private slots:
    // Every command with a good and a bad command line, a refusal while another
    // copy holds a shared file, and a failure: 0, 2, 1, 1.
    void exitCodes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("holdFile");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Placeholders for paths that are known only at run time. exitCodes() replaces them before
        // the command runs.
        const QString data = QStringLiteral("@data");
        const QString to = QStringLiteral("@backup");
        QTest::newRow("backup") << QStringList{"backup", "--data-folder", data, "--to", to}
                                << QString() << 0 << QString();
        QTest::newRow("backup without --to")
            << QStringList{"backup", "--data-folder", data} << QString() << 2
            << "A backup parancshoz hiányzik: --to.";
        // This subfolder is never created, so the --to folder is missing. The program reports that
        // as a command-line error (2), not as a failed backup.
        QTest::newRow("backup into a missing folder")
            << QStringList{"backup", "--data-folder", data, "--to", "@backup/nincs"} << QString()
            << 2 << "A(z) --to kapcsolóval megadott könyvtár nem létezik";
        // A non-empty holdFile means a second program copy holds that file in the data folder
        // while the command runs.
        QTest::newRow("backup while another copy works")
            << QStringList{"backup", "--data-folder", data, "--to", to} << "LAPOK.MDB" << 1
            << "egy másik programpéldány használja";
        // The backup folder is empty here, so there is no archive to restore.
        QTest::newRow("restore of no backup")
            << QStringList{"restore", "--from", to, "--data-folder", data} << QString() << 1
            << "archív állomány hiányzik, sérült";
        QTest::newRow("restore while another copy works")
            << QStringList{"restore", "--from", to, "--data-folder", data} << "BLOKKOD.MDB" << 1
            << "egy másik programpéldány használja";
        // --from points at the empty backup folder, so the LAPOK.MDB that the merge looks for is
        // not there.
        QTest::newRow("merge of a folder without data files")
            << QStringList{"merge", "--from", to, "--data-folder", data} << QString() << 1
            << "LAPOK.MDB] fájl hiányzik.";
        QTest::newRow("merge with an unknown option")
            << QStringList{"merge", "--from", to, "--into", data} << QString() << 2
            << "Ismeretlen kapcsoló: --into";
        QTest::newRow("check") << QStringList{"check", "--data-folder", data} << QString() << 0
                               << QString();
        // check does not refuse while another copy holds LAPOK.MDB. It still exits 0.
        QTest::newRow("check while another copy works")
            << QStringList{"check", "--data-folder", data} << "LAPOK.MDB" << 0 << QString();
        QTest::newRow("check without a folder")
            << QStringList{"check"} << QString() << 2 << "A check parancshoz hiányzik";
    }
    void exitCodes() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, holdFile);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // The backup folder is created before the substitution, so "@backup/nincs" points into a
        // folder that exists while nincs itself does not.
        const QString backupFolder = folder().scratch(QStringLiteral("mentes"));
        QVERIFY(QDir().mkpath(backupFolder));
        // The replacement is done in place on each argument, so "@backup/nincs" becomes the backup
        // folder followed by /nincs.
        for (QString& argument : arguments) {
            argument.replace(QStringLiteral("@data"), dataFolder());
            argument.replace(QStringLiteral("@backup"), backupFolder);
        }
        // The holding copy lives until the end of the function, so the file stays held for the
        // whole run.
        std::unique_ptr<HoldingCopy> other;
        if (!holdFile.isEmpty()) {
            other = std::make_unique<HoldingCopy>(dataFolder() + u'/' + holdFile);
            QVERIFY(other->started());
        }
        const CliRun result = run(arguments);
        // stderr is printed when the check fails, so the test output shows why the command exited
        // as it did.
        QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
        // This is a substring match on stderr. Rows with an empty message skip it.
        if (!message.isEmpty()) QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // A command that is refused writes no archive.
        if (exitCode != 0 && arguments.first() == QLatin1String("backup"))
            QVERIFY(QDir(backupFolder).entryList(QDir::Files).isEmpty());
    }

    // A nightly backup, a day's work, and the restore from a script: the
    // register is as it was at the backup, and the next night's backup replaces
    // the archives without a question.
    void backupAndRestoreFromAScript() {
        const QString backupFolder = folder().scratch(QStringLiteral("ejjeli"));
        QVERIFY(QDir().mkpath(backupFolder));
        const QStringList backup{"backup", "--data-folder", dataFolder(), "--to", backupFolder};
        CliRun result = run(backup);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        // Exactly the three archives, listed by name.
        QCOMPARE(QDir(backupFolder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"Blokkod.md_", "Feteor.md_", "Lapok.md_"}));
        // Straight after the backup, the register archive is byte-for-byte the live register.
        QCOMPARE(contents(backupFolder + QStringLiteral("/Lapok.md_")),
                 contents(context().paths().lapokDb()));

        // The second backup captures company 41. Company 42 is added only after it, so a correct
        // restore must come back to 41 companies, neither the first backup's 40 nor the live 42.
        data().addCompany(41, QStringLiteral("Napközben felvett Kft."));
        result = run(backup);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        data().addCompany(42, QStringLiteral("Később felvett Kft."));
        QCOMPARE(companies(), 42);

        result = run({"restore", "--from", backupFolder, "--data-folder", dataFolder()});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QCOMPARE(companies(), 41);
        // The restore keeps the register it replaced in the safety copy path for Lapok.
        QVERIFY(QFile::exists(context().paths().restoreSafetyCopy(QStringLiteral("Lapok"))));
    }

    // A backup from a script refuses to replace what is not an earlier archive.
    void scriptedBackupKeepsAFileThatIsNoArchive() {
        const QString backupFolder = folder().scratch(QStringLiteral("mentes"));
        QVERIFY(QDir().mkpath(backupFolder));
        const QString letter = backupFolder + QStringLiteral("/Feteor.md_");
        // A plain text file takes the name of an archive, so the backup finds a file that is not
        // one of its own archives.
        QVERIFY(writeFile(letter, "Kedves Ügyfelünk!"));
        const CliRun result = run({"backup", "--data-folder", dataFolder(), "--to", backupFolder});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("már létezik, és nem adatfájl")),
                 qPrintable(result.err));
        // The letter is byte-for-byte unchanged, so the refused backup did not overwrite it.
        QCOMPARE(contents(letter), QByteArray("Kedves Ügyfelünk!"));
        QVERIFY(!result.err.contains(QStringLiteral("Gratulálunk")));
    }

    void checkFindsAKeyRowBehindItsTable() {
        // Puts the CEGEK key row at 12 while the largest company code is 40. check must exit 1 and
        // name both numbers.
        data().setNextCode(QStringLiteral("CEGEK"), 12);
        const CliRun result = run({"check", "--data-folder", dataFolder()});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("A(z) CEGEK kulcssora (12) a tábla "
                                                    "legnagyobb kódja (40) alatt áll")),
                 qPrintable(result.err));
    }

    // Killed at any moment, the merge leaves the data folder as it was: no
    // company, no index table, the key rows where they were. Run again it
    // merges everything once; a third run is refused.
    void mergeKilledHalfWayLeavesNothingAndRunsOnce() {
        // The older installation's files go in a scratch folder of their own, outside the data
        // folder.
        OlderDataFolder older(context(), folder().scratch(QStringLiteral("regi")));
        QVERIFY(older.isValid());
        older.fill(150, 20);
        const QStringList merge{"merge", "--from", older.path(), "--data-folder", dataFolder()};
        // The journal's name is the register's path with "-journal" appended, the name SQLite
        // gives a rollback journal.
        const QString journal = context().paths().lapokDb() + QStringLiteral("-journal");
        {
            QProcess process;
            start(process, merge);
            QVERIFY(process.waitForStarted());
            // The merge has begun writing once the register's journal is there.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(journal), 30000);
            QTest::qWait(150);
            // SIGKILL here, TerminateProcess on Windows: no chance to tidy up.
            process.kill();
            QVERIFY(process.waitForFinished());
            // CrashExit confirms that the process was killed and did not finish on its own before
            // the kill.
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        }
        // These four checks compare with the setUp state: 40 companies, no items, only KMT_0001,
        // and the key row at 40/0.
        QCOMPARE(companies(), 40);
        QCOMPARE(items(), 0);
        QCOMPARE(data().indexTables(), QStringList{QStringLiteral("KMT_0001")});
        QCOMPARE(data().keyRow(QStringLiteral("CEGEK")), QStringLiteral("40/0"));

        CliRun result = run(merge);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QVERIFY2(result.err.contains(QStringLiteral(
                     "Az adatbázis egyesítés sikerült: 150 cég, 150 beadvány és 3000 tétel "
                     "került át.")),
                 qPrintable(result.err));
        // The 150 merged companies come after the 40 already there. The last one gets code 190,
        // which is why its index table is KMT_0190 with its 20 items and the key row reads 190/0.
        QCOMPARE(companies(), 190);
        QCOMPARE(items(), 3000);
        QCOMPARE(data().keyRow(QStringLiteral("CEGEK")), QStringLiteral("190/0"));
        QCOMPARE(data().keyRow(QStringLiteral("VA8_9DATA")), QStringLiteral("3000/0"));
        QCOMPARE(data().indexCount(QStringLiteral("SELECT * FROM KMT_0190")), 20);
        // A follow-up check finds no key row behind its table after the merge.
        QCOMPARE(run({"check", "--data-folder", dataFolder()}).exitCode, 0);

        // A third run with the same --from folder is refused with exit 1 and adds no company.
        result = run(merge);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("már egyesítette ezzel az adatbázissal")),
                 qPrintable(result.err));
        QCOMPARE(companies(), 190);
        // The older installation's files are left where they were.
        QVERIFY(QFile::exists(older.lapok()));
    }
};

// When runIfAsked reports that it handled the command line, this process served as a HoldingCopy
// and exits with 0 before any test runs.
int main(int argc, char* argv[]) {
    if (HoldingCopy::runIfAsked(argc, argv)) return 0;
    // A core application is enough here, because these tests show no widgets.
    QCoreApplication app(argc, argv);
    AdminCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_admin_commands.moc"
