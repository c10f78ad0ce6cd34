/*
 * Tests the repair and compaction maintenance commands end to end, each against a fresh program
 * folder. Each test builds a MaintenanceFixture, which copies the two shared data files into a new
 * data folder, stores one company row and hooks the busy banner to a recorder. The scripted
 * prompter answers the opening question and keeps every later message. The tests then check the
 * question, the result messages in order, the banner events, the busy flag, the data, backup and
 * working files, and the lock files. HoldingCopy keeps one file open from outside, and main lets
 * it take over the run when its arguments ask for it.
 */
#include "app/MenuBusy.h"
#include "app/frmCegbeTolt.h"
#include "common/TestProgramFolder.h"
#include "maintenance/DbMaintenance.h"
#include "maintenance/MaintenanceMenu.h"
#include "store/DataFileLock.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QProgressBar>
#include <QThread>
#include <QtTest>

#include "common/HoldingCopy.h"

#include "common/FileHelpers.h"
#include "store/OpenDataFile.h"

#include <memory>

namespace {

using TestFiles::contents;
using TestFiles::native;
using TestFiles::writeFile;

// Records, with every message, what the progress window showed at that moment.
class WatchingPrompter : public ScriptedPrompter {
  public:
    // Looks through every top-level window for a visible frmCegbeTolt and records it as
    // "text|value/maximum", or an empty string when none is visible. It then answers as the
    // scripted prompter would.
    Msg::Answer show(const Message& message) override {
        QString seen;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<frmCegbeTolt*>(window);
            if (progress && progress->isVisible())
                seen = progress->text() + u'|' + QString::number(progress->progressBar()->value()) +
                       u'/' + QString::number(progress->progressBar()->maximum());
        }
        // One entry is added per message, so progressSeen lines up index by index with shown.
        progressSeen << seen;
        return ScriptedPrompter::show(message);
    }
    QStringList progressSeen;
};

// A program copy after its login: a data folder with both shared files (one
// company stored in LAPOK.MDB) and the command frame of the main window.
class MaintenanceFixture {
  public:
    // Members are built in declaration order, so folder, prompter and clock already exist when
    // context takes them. menuBusy is built last, from the finished context.
    MaintenanceFixture()
        : context(ProgramPaths(folder.path()),
                  Settings::readFrom(ProgramPaths(folder.path()).networkIni()), prompter, clock),
          menuBusy(context) {
        const QString data = folder.scratch(QStringLiteral("adat"));
        QDir().mkpath(data);
        QDir().mkpath(context.paths().backupFolder());
        // The data folder is set before any data-file path is asked for, so lapokDb and blokkodDb
        // below point into the new folder.
        context.paths().setDataFolder(data);
        // Each test works on its own copies of the shipped files, so no test changes the files
        // another test uses.
        QFile::copy(context.paths().sourceLapokDb(), context.paths().lapokDb());
        QFile::copy(context.paths().sourceBlokkodDb(), context.paths().blokkodDb());
        // One company with code 1 is stored; companyName reads it back to show that maintenance
        // kept the data.
        Database lapok = openDataFile(context, context.paths().lapokDb());
        lapok.execute(QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES (1, ?);"),
                      {QStringLiteral("Ügyvédi Iroda Kft.")});
        // The banner callbacks only record their calls. A test can then check that hide comes
        // before show, and that neither runs when a command does nothing.
        menuBusy.hideBanner = [this] { bannerEvents << QStringLiteral("hide"); };
        menuBusy.showBanner = [this] { bannerEvents << QStringLiteral("show"); };
    }

    QString lapok() const { return context.paths().lapokDb(); }
    QString blokkod() const { return context.paths().blokkodDb(); }
    QString backupCopy(const QString& name) const {
        return context.paths().compactBackupCopy(name);
    }
    QString workingCopy(const QString& name) const {
        return context.paths().compactWorkingCopy(name);
    }

    QString companyName() {
        Database db = openDataFile(context, lapok());
        Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM CEGEK WHERE CEGKOD = 1;"));
        // An empty string stands for a missing row or for more than one row with code 1.
        return rows.recordCount() == 1 ? rows.text(QStringLiteral("CEGNEV")) : QString();
    }

    // The result messages after the question, with their icon and title checked.
    QStringList results() {
        QStringList texts;
        // Starts at 1 to skip the question at index 0. Any later message that is not an Ok-only
        // exclamation titled "Figyelem!" gets a "(wrong form) " prefix, so the list comparison
        // fails and shows which message was wrong.
        for (qsizetype i = 1; i < prompter.shown.size(); ++i) {
            const Message& message = prompter.shown.at(i);
            if (message.icon != Msg::Icon::Exclamation ||
                message.title != QLatin1String("Figyelem!") || message.buttons != Msg::Buttons::Ok)
                texts << QStringLiteral("(wrong form) ") + message.text;
            else
                texts << message.text;
        }
        return texts;
    }

    TestProgramFolder folder;
    WatchingPrompter prompter;
    FixedClock clock;
    AppContext context;
    MenuBusy menuBusy;
    QStringList bannerEvents;
};

using Command = void (*)(AppContext&, MenuBusy&);

}  // namespace

// Registers the function-pointer type so it can be used as a QTest data column in
// noAndBusyDoNothing_data.
Q_DECLARE_METATYPE(Command)

class MaintenanceTest : public QObject {
    Q_OBJECT

  private slots:
    // Repair reports each file by its full native path, while compaction reports it by its short
    // name.
    void repairOfHealthyFiles() {
        MaintenanceFixture f;
        f.prompter.answer(Msg::Answer::Yes);
        mnuJavitas_Click(f.context, f.menuBusy);

        const Message& question = f.prompter.shown.at(0);
        QCOMPARE(question.text, QStringLiteral("A művelet megkezdése előt mindenki lépjen ki a "
                                               "programból! KEZDHETEM A JAVÍTÁST?"));
        QCOMPARE(question.title, QStringLiteral("FIGZELEM! Központi adatbázis művelet!"));
        QCOMPARE(question.icon, Msg::Icon::Question);
        QCOMPARE(question.buttons, Msg::Buttons::YesNo);
        // The question defaults to No, so pressing Enter alone does not start the operation.
        QCOMPARE(question.defaultAnswer, Msg::Answer::No);
        QCOMPARE(
            f.results(),
            (QStringList{
                QStringLiteral("A(z) [%1] adatbázis javítása sikerült!").arg(native(f.lapok())),
                QStringLiteral("A(z) [%1] adatbázis javítása sikerült!")
                    .arg(native(f.blokkod()))}));
        // The progress window, which stays on top, is gone before the results
        // are shown: no message waits under it.
        QCOMPARE(f.prompter.progressSeen, (QStringList{QString(), QString(), QString()}));
        // The banner is hidden exactly once and shown again exactly once, and the busy flag is
        // cleared afterwards.
        QCOMPARE(f.bannerEvents, (QStringList{QStringLiteral("hide"), QStringLiteral("show")}));
        QVERIFY(!f.context.menuBusy);
        QCOMPARE(f.companyName(), QStringLiteral("Ügyvédi Iroda Kft."));
        // Repair leaves no lock file next to the data file.
        QVERIFY(!QFile::exists(DataFileLock::lockFilePathOf(f.lapok())));
    }

    // Rows 2 to 399 (398 rows of 40 characters each) are added and then deleted. This leaves free
    // pages, so the compacted file must come out smaller.
    void compactionOfHealthyFiles() {
        MaintenanceFixture f;
        {
            // Deleted rows leave free pages that compaction gives back.
            Database lapok = openDataFile(f.context, f.lapok());
            for (int code = 2; code < 400; ++code)
                lapok.execute(QStringLiteral("INSERT INTO CEGEK (CEGKOD, CEGNEV) VALUES (?, ?);"),
                              {code, QString(40, u'x')});
            lapok.execute(QStringLiteral("DELETE FROM CEGEK WHERE CEGKOD > 1;"));
        }
        // This snapshot is compared with the backup copy and with the size of the compacted file.
        const QByteArray before = contents(f.lapok());
        f.prompter.answer(Msg::Answer::Yes);
        mnuTomorites_Click(f.context, f.menuBusy);

        QCOMPARE(f.prompter.shown.at(0).text,
                 QStringLiteral("A művelet megkezdése előt mindenki lépjen ki a programból! "
                                "KEZDHETEM A TÖMÖRÍTÉST?"));
        QCOMPARE(f.results(),
                 (QStringList{QStringLiteral("A(z) [Lapok] adatbázis tömörítése sikerült!"),
                              QStringLiteral("A(z) [Blokkod] adatbázis tömörítése sikerült!")}));
        // The progress window, which stays on top, is gone before the results
        // are shown: no message waits under it.
        QCOMPARE(f.prompter.progressSeen, (QStringList{QString(), QString(), QString()}));
        // The backup folder holds exactly one .Bak file per data file, listed by name.
        QCOMPARE(QDir(f.context.paths().backupFolder())
                     .entryList({QStringLiteral("*.Bak")}, QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("Blokkod.Bak"), QStringLiteral("Lapok.Bak")}));
        // The backup is a byte-for-byte copy of the file as it was before compaction.
        QCOMPARE(contents(f.backupCopy(QStringLiteral("Lapok"))), before);
        // After a successful compaction the working copies are removed.
        QVERIFY(!QFile::exists(f.workingCopy(QStringLiteral("Lapok"))));
        QVERIFY(!QFile::exists(f.workingCopy(QStringLiteral("Blokkod"))));
        QVERIFY(contents(f.lapok()).size() < before.size());
        QCOMPARE(f.companyName(), QStringLiteral("Ügyvédi Iroda Kft."));
        // The compacted file keeps the data-file password.
        QVERIFY_THROWS_EXCEPTION(DbError, Database(f.lapok(), QStringLiteral("masik")));
        QVERIFY(!QFile::exists(DataFileLock::lockFilePathOf(f.lapok())));
        QVERIFY(!QFile::exists(DataFileLock::lockFilePathOf(f.blokkod())));
        QVERIFY(!f.context.menuBusy);
    }

    // Each command is run twice: once answered with No, and once with the busy flag already set.
    void noAndBusyDoNothing_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("busy");
        QTest::newRow("repair, No") << Command(&mnuJavitas_Click) << false;
        QTest::newRow("compaction, No") << Command(&mnuTomorites_Click) << false;
        QTest::newRow("repair, busy") << Command(&mnuJavitas_Click) << true;
        QTest::newRow("compaction, busy") << Command(&mnuTomorites_Click) << true;
    }

    void noAndBusyDoNothing() {
        QFETCH(Command, command);
        QFETCH(bool, busy);
        MaintenanceFixture f;
        const QByteArray lapok = contents(f.lapok());
        const QByteArray blokkod = contents(f.blokkod());
        f.context.menuBusy = busy;
        f.prompter.answer(Msg::Answer::No);
        command(f.context, f.menuBusy);
        // When busy, not even the question is shown. Otherwise only the question is shown.
        QCOMPARE(f.prompter.shown.size(), busy ? 0 : 1);
        // The flag is left as it was, so a busy flag set by someone else is not cleared.
        QCOMPARE(f.context.menuBusy, busy);
        QVERIFY(f.bannerEvents.isEmpty());
        QCOMPARE(contents(f.lapok()), lapok);
        QCOMPARE(contents(f.blokkod()), blokkod);
        // Neither case makes a backup.
        QVERIFY(QDir(f.context.paths().backupFolder()).isEmpty());
    }

    // One file is held open outside this process. That file must fail, while the other file is
    // still processed.
    void fileHeldByAnotherCopy() {
        MaintenanceFixture f;
        const QByteArray blokkod = contents(f.blokkod());
        // The holding copy must be running before the command starts, or the failure below would
        // not be tested.
        HoldingCopy other(f.blokkod());
        QVERIFY(other.started());

        f.prompter.answer(Msg::Answer::Yes);
        mnuTomorites_Click(f.context, f.menuBusy);
        QCOMPARE(
            f.results(),
            (QStringList{QStringLiteral("A(z) [Lapok] adatbázis tömörítése sikerült!"),
                         QStringLiteral("A(z) [Blokkod] adatbázis tömörítése nem sikerült!")}));
        // The held file keeps its bytes, and no backup or working copy of it is left.
        QCOMPARE(contents(f.blokkod()), blokkod);
        QVERIFY(!QFile::exists(f.backupCopy(QStringLiteral("Blokkod"))));
        QVERIFY(!QFile::exists(f.workingCopy(QStringLiteral("Blokkod"))));
        // Lapok was compacted in the same run, so it has a backup.
        QVERIFY(QFile::exists(f.backupCopy(QStringLiteral("Lapok"))));
        // The other copy's lock stays where it is.
        QVERIFY(QFile::exists(DataFileLock::lockFilePathOf(f.blokkod())));

        // The prompter is cleared so results() starts at the repair question, not at the earlier
        // compaction messages.
        f.prompter.clear();
        f.prompter.answer(Msg::Answer::Yes);
        mnuJavitas_Click(f.context, f.menuBusy);
        QCOMPARE(
            f.results(),
            (QStringList{
                QStringLiteral("A(z) [%1] adatbázis javítása sikerült!").arg(native(f.lapok())),
                QStringLiteral("A(z) [%1] adatbázis javítása nem sikerült!")
                    .arg(native(f.blokkod()))}));
        QCOMPARE(contents(f.blokkod()), blokkod);
        QVERIFY(!f.context.menuBusy);
    }

    // The file starts with the SQLite header but holds only filler after it, so the engine cannot
    // read it.
    void damagedFileIsReportedAndKept() {
        MaintenanceFixture f;
        const QByteArray damaged = QByteArray("SQLite format 3") + QByteArray(4096, '\x7f');
        QVERIFY(writeFile(f.lapok(), damaged));

        // Calling DbRepair directly with messages on returns false, shows the failure and leaves
        // the damaged bytes in place.
        QVERIFY(!DbRepair(f.context, f.lapok(), true));
        QCOMPARE(
            f.prompter.last().text,
            QStringLiteral("A(z) [%1] adatbázis javítása nem sikerült!").arg(native(f.lapok())));
        QCOMPARE(contents(f.lapok()), damaged);

        // The engine fails after the file was taken away: both copies keep it.
        QVERIFY(!DbCompact(f.context, QStringLiteral("Lapok"), f.lapok(), true));
        QCOMPARE(f.prompter.last().text,
                 QStringLiteral("A(z) [Lapok] adatbázis tömörítése nem sikerült!"));
        QCOMPARE(f.prompter.last().icon, Msg::Icon::Exclamation);
        QCOMPARE(f.prompter.last().title, QStringLiteral("Figyelem!"));
        QVERIFY(!QFile::exists(f.lapok()));
        QCOMPARE(contents(f.backupCopy(QStringLiteral("Lapok"))), damaged);
        QCOMPARE(contents(f.workingCopy(QStringLiteral("Lapok"))), damaged);
        QVERIFY(!QFile::exists(DataFileLock::lockFilePathOf(f.lapok())));
    }

    // With false as the last argument, neither call shows a message. Compacting a file that does
    // not exist returns false silently.
    void withoutMessages() {
        MaintenanceFixture f;
        QVERIFY(DbRepair(f.context, f.blokkod(), false));
        QVERIFY(DbCompact(f.context, QStringLiteral("Blokkod"), f.blokkod(), false));
        QVERIFY(!DbCompact(f.context, QStringLiteral("Nincs"),
                           f.folder.scratch(QStringLiteral("nincs.mdb")), false));
        QCOMPARE(f.prompter.shown.size(), 0);
        // The silent compaction still makes its backup.
        QVERIFY(QFile::exists(f.backupCopy(QStringLiteral("Blokkod"))));
        // Nothing to compact under an empty short name.
        QVERIFY(DbCompact(f.context, QString(), f.blokkod(), true));
        QCOMPARE(f.prompter.texts(),
                 QStringList{QStringLiteral("A(z) [] adatbázis tömörítése sikerült!")});
    }
};

// When this run was started as the holding copy, runIfAsked does that work and returns true. main
// then exits with 0 before any QApplication or test exists.
int main(int argc, char* argv[]) {
    if (HoldingCopy::runIfAsked(argc, argv)) return 0;
    QApplication app(argc, argv);
    MaintenanceTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_maintenance.moc"
