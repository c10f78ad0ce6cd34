// Backup and restore of the three data files, the copy with its progress and
// overwrite question, the removable-drive prompts, the print-file purge and
// the entry codes: on real data files, with a real second program copy where
// one must hold a file open.
#include "app/MenuBusy.h"
#include "app/frmFOFORM.h"
#include "common/FileHelpers.h"
#include "common/HoldingCopy.h"
#include "common/TestBase.h"
#include "core/BusyIndicator.h"
#include "core/DriveKind.h"
#include "core/IniFile.h"
#include "maintenance/BackupRestore.h"
#include "maintenance/DataFileKind.h"
#include "maintenance/FileCopyProgress.h"
#include "maintenance/MaintenanceMenu.h"
#include "maintenance/frmSaveLoad.h"
#include "store/DataFileLock.h"
#include "store/OpenDataFile.h"

#include <sqlite3.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using TestFiles::contents;
using TestFiles::native;
using TestFiles::writeFile;

// The exact message texts the prompter must record. The tests compare them whole, so any change to
// the program's wording must be made here too.
const QString kStartQuestion = QStringLiteral(
    "A művelet megkezdése előt mindenki lépjen ki a programból! KEZDHETEM AZ "
    "ARCHIVÁLÁST?");
const QString kDangerQuestion =
    QStringLiteral("Vigyázat, ez egy nagyon veszélyes művelet !!! Biztos Biztos Biztos !!?");
const QString kOverwriteAll =
    QStringLiteral("FIGYELEM! Az eredeti adatok felülíródnak. Folytatja?");
const QString kSuccess = QStringLiteral("Gratulálunk! Az archiválás sikeresen végetért!");
const QString kFailure = QStringLiteral("HIBA! Sajnos az archiválás nem sikerült!");
const QString kCopyError = QStringLiteral("Másolási Hiba!, Kérem próbálja újra...");
const QString kQuestionTitle = QStringLiteral("FIGZELEM! Központi adatbázis művelet!");

// A reader of the register that is not this program (a workstation's query
// tool, say): the engine's own connection, without the program's lock file,
// in the middle of a read, so that no write can commit until it ends.
class RawReader {
  public:
    // Opens the file read-only with SQLite directly, starts a transaction and steps the query
    // once. reading_ becomes true only if every step succeeded and the first step returned a row.
    // Any failure returns early and leaves reading_ false.
    explicit RawReader(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            return;
        if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return;
        if (sqlite3_prepare_v2(db_, "SELECT CEGKOD FROM CEGEK", -1, &statement_, nullptr) !=
            SQLITE_OK)
            return;
        // Only the first row is fetched. The unfinished statement keeps the read open until the
        // destructor runs.
        reading_ = sqlite3_step(statement_) == SQLITE_ROW;
    }
    // Finalizes the statement before COMMIT so that the transaction can end, and closes the
    // connection last.
    ~RawReader() {
        sqlite3_finalize(statement_);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    // Copying is deleted because each instance owns raw SQLite handles. A copy would finalize and
    // close them a second time.
    RawReader(const RawReader&) = delete;
    RawReader& operator=(const RawReader&) = delete;
    bool reading() const { return reading_; }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    bool reading_ = false;
};

// Records the waits for a busy file and gives up after a short while, as a
// user would with Esc.
class RecordingWait : public BusyIndicator {
  public:
    // Counts each stretch of waiting the program starts.
    void begin() override { ++busyStretches; }
    // Records the file on every call. It keeps waiting while less than 300 ms have passed and
    // gives up on the first call at or past 300 ms.
    bool waitingForFile(const QString& file, int waitedMs) override {
        calls << file;
        return waitedMs < 300;
    }
    QStringList calls;
    int busyStretches = 0;
};

// What the dialog would show: the files in hand and every progress value.
class RecordingView : public BackupView {
  public:
    // Records each copy as "source -> target" in native separators, in the order the files are
    // copied.
    void showFiles(const QString& source, const QString& target) override {
        files << native(source) + QStringLiteral(" -> ") + native(target);
    }
    // Keeps every percent value, repeats included, so the tests can compare the whole sequence.
    void setPercent(int percent) override { percents << percent; }
    QStringList files;
    QList<int> percents;
};

// Gives the same answer for every path, so a test can fix whether the backup folder counts as
// removable.
class FixedDriveKind : public DriveKind {
  public:
    explicit FixedDriveKind(bool removable) : removable_(removable) {}
    bool isRemovable(const QString&) const override { return removable_; }

  private:
    bool removable_;
};

// Fills the buffer with a repeating a to z pattern, so a shifted or cut copy does not compare
// equal. A size of 0 gives an empty array.
QByteArray pattern(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// The file is opened read-write because setFileTime works only on an open file. Returns false if
// either step fails.
bool setModified(const QString& path, const QDateTime& when) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(when, QFileDevice::FileModificationTime);
}

// Returns an empty string after clicking an enabled button. For a disabled button it returns the
// button's name with a marker and does not click. QCOMPARE against QString() then shows which
// button was disabled.
QString click(QWidget* window, const QString& name) {
    auto* button = control<QPushButton>(window, name);
    if (!button->isEnabled()) return name + QStringLiteral(" tiltva");
    QTest::mouseClick(button, Qt::LeftButton);
    return {};
}

}  // namespace

// Registers the two types so the data-driven tests can take them as columns and QFETCH them.
Q_DECLARE_METATYPE(Msg::Answer)
Q_DECLARE_METATYPE(BackupRestore::Result)

class BackupRestoreTest : public TestBase {
    Q_OBJECT
  public:
    BackupRestoreTest() : TestBase(DataFolder::Own) {}

  private:
    // setUp resets this to an existing scratch folder. backupIntoAMissingFolderFails points it at
    // a folder that does not exist.
    QString backupFolder_;
    // Passed to BackupRestore and FileCopyProgress, so dates and group separators in questions
    // follow Hungarian rules whatever the machine's locale.
    const QLocale hungarian_{QLocale::Hungarian, QLocale::Hungary};

    void setUp() override {
        // Enough rows for the register to span many pages of its file, so that
        // a cut-off copy loses some of them.
        for (int code = 1; code <= 150; ++code)
            data().addCompany(code,
                              QStringLiteral("Ügyvédi Iroda %1 ").arg(code) + QString(60, u'x'));
        // Only company 1 gets an index table, KMT_0001.
        QVERIFY(data().addCompanyIndex(1));
        backupFolder_ = folder().scratch(QStringLiteral("mentes"));
        QVERIFY(QDir().mkpath(backupFolder_));
    }

    // The order is Lapok, Feteor, Blokkod: the tests index liveContents() as 0, 1 and 2 against
    // those archives. liveFiles() and liveContents() follow the same order.
    QList<BackupFile> files() { return BackupFiles(context().paths()); }
    QString archive(const QString& name) { return backupFolder_ + u'/' + name; }
    QStringList liveFiles() {
        QStringList paths;
        for (const BackupFile& file : files()) paths << file.dataFile;
        return paths;
    }
    QList<QByteArray> liveContents() {
        QList<QByteArray> all;
        for (const QString& path : liveFiles()) all << contents(path);
        return all;
    }
    int companies() { return data().count(QStringLiteral("SELECT CEGKOD FROM CEGEK")); }

    // Builds a fresh BackupRestore for each call, with the backup folder in native form, so no
    // state carries over between two runs in one test.
    BackupRestore::Result backup(RecordingView& view, bool removable = false) {
        return BackupRestore(context(), view, native(backupFolder_), removable, hungarian_)
            .backup();
    }
    BackupRestore::Result restore(RecordingView& view, bool removable = false) {
        return BackupRestore(context(), view, native(backupFolder_), removable, hungarian_)
            .restore();
    }
    // A backup that asks nothing but whether to start.
    void backupOnce() {
        RecordingView view;
        prompter().answer(Msg::Answer::Yes);
        QCOMPARE(backup(view), BackupRestore::Result::Done);
        prompter().clear();
    }
    void answerRestoreQuestions() {
        // Start, danger, overwrite the originals, then each of the three files.
        for (int i = 0; i < 6; ++i) prompter().answer(Msg::Answer::Yes);
    }
    // Collects any staging file, staging journal, or lock file of a data file or of its staging
    // file that still exists. An empty list means the operation left nothing behind.
    QStringList leftovers() {
        QStringList left;
        for (const BackupFile& file : files()) {
            for (const QString& path :
                 {BackupRestore::stagingPathOf(file), DataFileLock::lockFilePathOf(file.dataFile),
                  BackupRestore::stagingPathOf(file) + QStringLiteral("-journal"),
                  DataFileLock::lockFilePathOf(BackupRestore::stagingPathOf(file))})
                if (QFile::exists(path)) left << path;
        }
        return left;
    }

  private slots:
    // The rows imply a copy in blocks of 1024 bytes, with percent = bytes copied × 100 / size
    // rounded down and 0 written before and after. For 5000 bytes the blocks end at 1024, 2048,
    // 3072, 4096 and 5000, giving 20, 40, 61, 81 and 100. For 1025 bytes, 102400/1025 gives 99,
    // then the last byte gives 100. A size of 0 goes straight to 100.
    void progressReachesHundredAtTheLastBlock_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<int>>("percents");
        QTest::newRow("0") << qint64(0) << QList<int>{0, 100, 0};
        QTest::newRow("1") << qint64(1) << QList<int>{0, 100, 0};
        QTest::newRow("1023") << qint64(1023) << QList<int>{0, 100, 0};
        QTest::newRow("1024") << qint64(1024) << QList<int>{0, 100, 0};
        // The last byte alone is the last block: 100 waits for it.
        QTest::newRow("1025") << qint64(1025) << QList<int>{0, 99, 100, 0};
        QTest::newRow("5000") << qint64(5000) << QList<int>{0, 20, 40, 61, 81, 100, 0};
    }
    void progressReachesHundredAtTheLastBlock() {
        QFETCH(qint64, size);
        QFETCH(QList<int>, percents);
        const QString source = folder().scratch(QStringLiteral("forras.bin"));
        const QString target = folder().scratch(QStringLiteral("cel.bin"));
        QVERIFY(writeFile(source, pattern(size)));
        RecordingView view;
        FileCopyProgress copier(context().messages(), view, hungarian_);
        const FileCopyProgress::Result result = copier.run(source, target);
        QCOMPARE(result.outcome, FileCopyProgress::Outcome::Copied);
        QCOMPARE(result.bytes, size);
        QCOMPARE(view.percents, percents);
        QCOMPARE(contents(target), pattern(size));
        // The target did not exist, so no overwrite question was asked.
        QVERIFY(prompter().shown.isEmpty());
    }

    void overwriteQuestionNamesPathDateTimeAndSize() {
        const QString source = folder().scratch(QStringLiteral("forras.bin"));
        const QString target = folder().scratch(QStringLiteral("cel.bin"));
        QVERIFY(writeFile(source, pattern(3000)));
        QVERIFY(writeFile(target, pattern(1234567)));
        // The target gets a known modification time, so the question's date and time can be
        // compared exactly.
        QVERIFY(setModified(target, QDateTime(QDate(2026, 3, 5), QTime(9, 7, 4))));
        RecordingView view;
        FileCopyProgress copier(context().messages(), view, hungarian_);

        // Answering No gives Declined with zero bytes, leaves the target untouched and shows no
        // progress at all.
        prompter().answer(Msg::Answer::No);
        const FileCopyProgress::Result declined = copier.run(source, target);
        QCOMPARE(declined.outcome, FileCopyProgress::Outcome::Declined);
        QCOMPARE(declined.bytes, qint64(0));
        const Message& question = prompter().last();
        // The group separator is taken from the locale rather than written here. 1234567 becomes
        // 1, 234 and 567 joined by it, after five spaces and before " bytes".
        const QString group = hungarian_.groupSeparator();
        QCOMPARE(question.text, native(target) + QStringLiteral("\n26.03.05 09:07:04     1") +
                                    group + QStringLiteral("234") + group +
                                    QStringLiteral("567 bytes\n\nA file már létezik. Felül "
                                                   "akarja írni?"));
        QCOMPARE(question.title, QStringLiteral("Adatarchiválás"));
        QCOMPARE(question.icon, Msg::Icon::Question);
        QCOMPARE(question.buttons, Msg::Buttons::YesNo);
        QCOMPARE(contents(target), pattern(1234567));
        QVERIFY(view.percents.isEmpty());

        // Another locale writes its own separators.
        QCOMPARE(
            FileCopyProgress::overwriteQuestion(
                target, QDateTime(QDate(2026, 3, 5), QTime(9, 7, 4)), 1234567,
                QLocale(QLocale::English, QLocale::UnitedStates)),
            native(target) + QStringLiteral("\n26/03/05 09:07:04     1,234,567 bytes\n\nA file "
                                            "már létezik. Felül akarja írni?"));

        // Yes replaces the larger target completely. 3000 bytes are reported and the target now
        // holds exactly the source.
        prompter().answer(Msg::Answer::Yes);
        QCOMPARE(copier.run(source, target).bytes, qint64(3000));
        QCOMPARE(contents(target), pattern(3000));
    }

    // The target already exists, so a Yes is queued for the overwrite question. The source does
    // not exist.
    void failedCopyLeavesTheEarlierTarget() {
        const QString target = folder().scratch(QStringLiteral("cel.bin"));
        QVERIFY(writeFile(target, pattern(2000)));
        RecordingView view;
        FileCopyProgress copier(context().messages(), view, hungarian_);
        prompter().answer(Msg::Answer::Yes);
        const FileCopyProgress::Result result =
            copier.run(folder().scratch(QStringLiteral("nincs.bin")), target);
        QCOMPARE(result.outcome, FileCopyProgress::Outcome::Failed);
        QCOMPARE(result.bytes, qint64(0));
        // The failure is reported as the copy-error message with only an Ok button and no icon.
        QCOMPARE(prompter().last().text, kCopyError);
        QCOMPARE(prompter().last().icon, Msg::Icon::None);
        QCOMPARE(prompter().last().buttons, Msg::Buttons::Ok);
        // The earlier target is intact, so a missing source does not truncate or delete it.
        QCOMPARE(contents(target), pattern(2000));
    }

    // An archive name in the backup folder that is a link (to the live block
    // file, say) or not a plain file is refused with its reason; what it points
    // at stays exactly as it was, and the backup is not reported as done.
    void backupNeverWritesThroughALinkOrIntoAnOddFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("link to BLOKKOD.MDB") << "link"
                                             << "egy hivatkozás (link)";
        QTest::newRow("link to nowhere") << "dangling"
                                         << "egy hivatkozás (link)";
        QTest::newRow("folder") << "folder"
                                << "egy könyvtár, nem lehet a célfájl!";
        QTest::newRow("named pipe") << "fifo"
                                    << "nem közönséges fájl";
    }
    void backupNeverWritesThroughALinkOrIntoAnOddFile() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Each row puts something at the place of the register archive: a link to the live BLOKKOD
        // file, a link to a path that does not exist, a folder, or a named pipe made with the
        // external mkfifo tool.
        const QString target = archive("Lapok.md_");
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(context().paths().blokkodDb(), target));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(folder().scratch(QStringLiteral("nincs-ilyen")), target));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(target));
        else
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {target}), 0);
        const QList<QByteArray> before = liveContents();

        RecordingView view;
        // Four Yes answers are queued. The run is expected to fail, with its second message naming
        // the reason.
        for (int i = 0; i < 4; ++i) prompter().answer(Msg::Answer::Yes);
        QCOMPARE(backup(view), BackupRestore::Result::Failed);

        QVERIFY2(prompter().shown.at(1).text.contains(reason),
                 qPrintable(prompter().texts().join(u'|')));
        QCOMPARE(prompter().last().text, kFailure);
        QVERIFY(!prompter().texts().contains(kSuccess));
        QCOMPARE(liveContents(), before);
        // Besides keeping every byte, the live block file still has its KMT_0001 table.
        QVERIFY(data().indexTables().contains(QStringLiteral("KMT_0001")));
        // The target must not have become a regular file. A link may remain a link.
        QVERIFY(!QFileInfo(target).isFile() || QFileInfo(target).isSymLink());
        // Nothing was created in the backup folder under the link's missing target name, and the
        // dangling link's target was not created through it.
        QVERIFY(!QFileInfo::exists(archive("nincs-ilyen")));
        QVERIFY(!QFileInfo::exists(folder().scratch(QStringLiteral("nincs-ilyen"))));
    }

    void backupIntoAnEmptyFolder() {
        const QList<QByteArray> before = liveContents();
        RecordingView view;
        prompter().answer(Msg::Answer::Yes);
        QCOMPARE(backup(view), BackupRestore::Result::Done);

        // On an empty folder only the start question and the success message are shown. No
        // overwrite question is asked.
        QCOMPARE(prompter().texts(), (QStringList{kStartQuestion, kSuccess}));
        const Message& question = prompter().shown.first();
        QCOMPARE(question.title, kQuestionTitle);
        QCOMPARE(question.icon, Msg::Icon::Question);
        QCOMPARE(question.defaultAnswer, Msg::Answer::No);
        QCOMPARE(prompter().last().icon, Msg::Icon::Information);
        QCOMPARE(QDir(backupFolder_).entryList(QDir::Files, QDir::Name),
                 (QStringList{"Blokkod.md_", "Feteor.md_", "Lapok.md_"}));
        QCOMPARE(contents(archive("Lapok.md_")), before.at(0));
        QCOMPARE(contents(archive("Feteor.md_")), before.at(1));
        QCOMPARE(contents(archive("Blokkod.md_")), before.at(2));
        // The three files are copied in files() order, each from its live path to its archive in
        // the backup folder.
        QCOMPARE(
            view.files,
            (QStringList{
                native(context().paths().lapokDb()) + " -> " + native(archive("Lapok.md_")),
                native(context().paths().feteorDb()) + " -> " + native(archive("Feteor.md_")),
                native(context().paths().blokkodDb()) + " -> " + native(archive("Blokkod.md_"))}));
        // Each of the three copies reaches 100 once.
        QCOMPARE(view.percents.count(100), qsizetype(3));
        QVERIFY(leftovers().isEmpty());
    }

    void noToTheFirstQuestionCopiesNothing() {
        RecordingView view;
        prompter().answer(Msg::Answer::No);
        // No to the start question stops the run with a single message and an empty backup folder.
        QCOMPARE(backup(view), BackupRestore::Result::Stopped);
        QVERIFY(QDir(backupFolder_).isEmpty());
        QCOMPARE(prompter().shown.size(), 1);
    }

    void secondBackupAsksBeforeEachArchive() {
        backupOnce();
        // The three archives get distinct times, so each overwrite question can be checked against
        // its own date.
        const QDateTime stamps[] = {QDateTime(QDate(2026, 12, 1), QTime(8, 0, 5)),
                                    QDateTime(QDate(2026, 12, 2), QTime(13, 45, 0)),
                                    QDateTime(QDate(2026, 12, 3), QTime(23, 59, 59))};
        const char* names[] = {"Lapok.md_", "Feteor.md_", "Blokkod.md_"};
        for (int i = 0; i < 3; ++i) QVERIFY(setModified(archive(names[i]), stamps[i]));
        const QByteArray oldFeteor = contents(archive("Feteor.md_"));
        // Adds a company so the live register differs from its archive, and the Yes that replaces
        // it shows.
        data().addCompany(900, QStringLiteral("Később felvett Kft."));

        RecordingView view;
        // Answers in order: Yes to start, Yes for Lapok, No for Feteor, Yes for Blokkod.
        prompter().answer(Msg::Answer::Yes);
        prompter().answer(Msg::Answer::Yes);
        prompter().answer(Msg::Answer::No);
        prompter().answer(Msg::Answer::Yes);
        QStringList expected{kStartQuestion};
        for (int i = 0; i < 3; ++i) {
            const QString path = archive(names[i]);
            // Builds each expected question from the same parts the copier uses: native path,
            // two-digit year date and time, five spaces, the size formatted with the Hungarian
            // locale, and the question.
            expected << native(path) + u'\n' + stamps[i].toString("yy.MM.dd HH:mm:ss") +
                            QStringLiteral("     ") + hungarian_.toString(QFileInfo(path).size()) +
                            QStringLiteral(" bytes\n\nA file már létezik. Felül akarja írni?");
        }
        expected << kSuccess;
        QCOMPARE(backup(view), BackupRestore::Result::Done);
        QCOMPARE(prompter().texts(), expected);
        // Yes replaced the register's archive, No kept the TEÁOR one.
        QCOMPARE(contents(archive("Lapok.md_")), contents(context().paths().lapokDb()));
        QCOMPARE(contents(archive("Feteor.md_")), oldFeteor);
        QCOMPARE(contents(archive("Blokkod.md_")), contents(context().paths().blokkodDb()));
    }

    void backupIntoAMissingFolderFails() {
        // The folder and its parent are never created.
        backupFolder_ = folder().scratch(QStringLiteral("nincs/ilyen"));
        RecordingView view;
        prompter().answer(Msg::Answer::Yes);
        QCOMPARE(backup(view), BackupRestore::Result::Failed);
        // The only archive named is Lapok.md_, so the run ends at the first file: a copy error, a
        // question about the missing save, then the failure message.
        QCOMPARE(prompter().texts(),
                 (QStringList{kStartQuestion, kCopyError,
                              QStringLiteral("A célfájl %1 mentése nem sikerült!")
                                  .arg(native(archive("Lapok.md_"))),
                              kFailure}));
        const Message& notSaved = prompter().shown.at(2);
        QCOMPARE(notSaved.title, QStringLiteral("Figyelem!"));
        QCOMPARE(notSaved.icon, Msg::Icon::Question);
        // The question about the unsaved target offers Cancel, Try and Continue.
        QCOMPARE(notSaved.buttons, Msg::Buttons::CancelTryContinue);
        QCOMPARE(prompter().last().icon, Msg::Icon::Information);
    }

    void removableDriveAsksForEachDisk() {
        RecordingView view;
        prompter().answer(Msg::Answer::Yes);
        QCOMPARE(backup(view, true), BackupRestore::Result::Done);
        // On a removable drive the backup asks for disk 1, 2 and 3 before each file.
        QCOMPARE(prompter().texts(), (QStringList{kStartQuestion, "Kérem tegye be a(z) 1 lemezt",
                                                  "Kérem tegye be a(z) 2 lemezt",
                                                  "Kérem tegye be a(z) 3 lemezt", kSuccess}));
        QCOMPARE(prompter().shown.at(1).title, QStringLiteral("Adatarchiválás"));
        QCOMPARE(prompter().shown.at(1).icon, Msg::Icon::Information);

        // Restore runs only for the administrator, so the flag is set first.
        context().administrator = true;
        prompter().clear();
        answerRestoreQuestions();
        QCOMPARE(restore(view, true), BackupRestore::Result::Done);
        const QStringList texts = prompter().texts();
        // On restore, each disk prompt names the archive file instead of a number.
        QCOMPARE(texts.filter(QStringLiteral("Kérem tegye be")),
                 (QStringList{"Kérem tegye be a(z) Lapok.md_ feliratú lemezt",
                              "Kérem tegye be a(z) Feteor.md_ feliratú lemezt",
                              "Kérem tegye be a(z) Blokkod.md_ feliratú lemezt"}));
    }

    void restoreBringsBackTheBackedUpRegister() {
        backupOnce();
        const QList<QByteArray> backedUp = liveContents();
        // Deleting codes above 100 and adding 900 leaves 101 companies, so restoring the 150
        // shows.
        data().exec(QStringLiteral("DELETE FROM CEGEK WHERE CEGKOD > 100"));
        data().addCompany(900, QStringLiteral("Később felvett Kft."));
        const QByteArray changed = contents(context().paths().lapokDb());
        const int changedCount = companies();

        context().administrator = true;
        answerRestoreQuestions();
        RecordingView view;
        QCOMPARE(restore(view), BackupRestore::Result::Done);

        const QStringList texts = prompter().texts();
        QCOMPARE(texts.mid(0, 3), (QStringList{kStartQuestion, kDangerQuestion, kOverwriteAll}));
        // The danger question beeps and defaults to No.
        QVERIFY(prompter().shown.at(1).beep);
        QCOMPARE(prompter().shown.at(1).defaultAnswer, Msg::Answer::No);
        QCOMPARE(prompter().shown.at(2).title, QStringLiteral("FIGYELEM !!!"));
        QCOMPARE(prompter().shown.at(2).icon, Msg::Icon::Exclamation);
        // Each data file is asked about with its own path before it is replaced.
        QCOMPARE(texts.size(), 7);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(texts.at(3 + i).startsWith(native(liveFiles().at(i)) + u'\n'),
                     qPrintable(texts.at(3 + i)));
        QCOMPARE(texts.last(), kSuccess);

        QCOMPARE(companies(), 150);
        QVERIFY(changedCount != 150);
        QCOMPARE(
            data().value(QStringLiteral("SELECT CEGNEV FROM CEGEK WHERE CEGKOD = 150")).toString(),
            QStringLiteral("Ügyvédi Iroda 150 ") + QString(60, u'x'));
        // All three live files are byte-for-byte what they were at the backup.
        QCOMPARE(liveContents(), backedUp);
        // What the restore replaced is kept.
        QCOMPARE(contents(context().paths().restoreSafetyCopy(QStringLiteral("Lapok"))), changed);
        QVERIFY(leftovers().isEmpty());
        // During a restore the copy runs from the archive to the live file, the reverse of a
        // backup.
        QCOMPARE(view.files.first(),
                 native(archive("Lapok.md_")) + " -> " + native(context().paths().lapokDb()));
    }

    void restoreKeepsADeclinedFile() {
        backupOnce();
        data().addCompany(900, QStringLiteral("Később felvett Kft."));
        // Company 900 also gets an index table, so BLOKKOD.MDB differs from its archive too.
        QVERIFY(data().addCompanyIndex(900));
        const QByteArray changed = contents(context().paths().lapokDb());
        const QByteArray archivedBlocks = contents(archive("Blokkod.md_"));
        QVERIFY(contents(context().paths().blokkodDb()) != archivedBlocks);
        context().administrator = true;
        // Answers in order: start, danger and overwrite-all Yes, then No for Lapok and Yes for
        // Feteor and Blokkod. The register keeps the later work while the block file returns to
        // its archive.
        for (const Msg::Answer answer : {Msg::Answer::Yes, Msg::Answer::Yes, Msg::Answer::Yes,
                                         Msg::Answer::No, Msg::Answer::Yes, Msg::Answer::Yes})
            prompter().answer(answer);
        RecordingView view;
        QCOMPARE(restore(view), BackupRestore::Result::Done);
        QCOMPARE(contents(context().paths().lapokDb()), changed);
        QCOMPARE(contents(context().paths().blokkodDb()), archivedBlocks);
        QVERIFY(leftovers().isEmpty());
    }

    void restoreQuestionsStopOrClose_data() {
        QTest::addColumn<QList<Msg::Answer>>("answers");
        QTest::addColumn<BackupRestore::Result>("result");
        // No at the start or at the danger question stops the run. No at the overwrite-all
        // question asks for the dialog to close.
        QTest::newRow("első kérdés")
            << QList<Msg::Answer>{Msg::Answer::No} << BackupRestore::Result::Stopped;
        QTest::newRow("veszélyes művelet") << QList<Msg::Answer>{Msg::Answer::Yes, Msg::Answer::No}
                                           << BackupRestore::Result::Stopped;
        QTest::newRow("felülíródnak")
            << QList<Msg::Answer>{Msg::Answer::Yes, Msg::Answer::Yes, Msg::Answer::No}
            << BackupRestore::Result::CloseDialog;
    }
    void restoreQuestionsStopOrClose() {
        QFETCH(QList<Msg::Answer>, answers);
        QFETCH(BackupRestore::Result, result);
        backupOnce();
        data().addCompany(900, QStringLiteral("Később felvett Kft."));
        const QList<QByteArray> before = liveContents();
        context().administrator = true;
        for (const Msg::Answer answer : answers) prompter().answer(answer);
        RecordingView view;
        QCOMPARE(restore(view), result);
        // One message is shown for each answer given, so nothing is asked after the refusal, and
        // all live files are unchanged.
        QCOMPARE(prompter().shown.size(), answers.size());
        QCOMPARE(liveContents(), before);
    }

    void restoreOnlyForTheAdministrator() {
        backupOnce();
        data().addCompany(900, QStringLiteral("Később felvett Kft."));
        const QList<QByteArray> before = liveContents();
        context().administrator = false;
        answerRestoreQuestions();
        RecordingView view;
        // For anyone but the administrator the restore stops before asking anything.
        QCOMPARE(restore(view), BackupRestore::Result::Stopped);
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(liveContents(), before);

        // In the dialog the restore button follows the administrator flag, while the backup button
        // is always enabled.
        for (const bool administrator : {false, true}) {
            context().administrator = administrator;
            frmSaveLoad dialog(context());
            QCOMPARE(control<QPushButton>(dialog, "cmdVisszatoltes")->isEnabled(), administrator);
            QVERIFY(control<QPushButton>(dialog, "cmdMentes")->isEnabled());
        }
    }

    void unsoundArchiveIsRefused_data() {
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<QString>("damage");
        QTest::newRow("csonka") << "Lapok.md_"
                                << "truncated";
        QTest::newRow("üres") << "Lapok.md_"
                              << "empty";
        // A block file may be without tables, so only the missing password tells.
        QTest::newRow("üres blokkfájl") << "Blokkod.md_"
                                        << "empty";
        QTest::newRow("hiányzik") << "Lapok.md_"
                                  << "missing";
        QTest::newRow("más fájl") << "Lapok.md_"
                                  << "other kind";
        QTest::newRow("más jelszó") << "Lapok.md_"
                                    << "other password";
        QTest::newRow("szemét") << "Lapok.md_"
                                << "garbage";
    }
    void unsoundArchiveIsRefused() {
        QFETCH(QString, damaged);
        QFETCH(QString, damage);
        backupOnce();
        const QString path = archive(damaged);
        if (damage == "truncated") {
            QByteArray half = contents(path);
            // The archive must be over 16 pages of 4096 bytes, so cutting it in half removes pages
            // that hold data.
            QVERIFY(half.size() > 16 * 4096);
            half.truncate(half.size() / 2);
            QVERIFY(writeFile(path, half));
        } else if (damage == "empty") {
            QVERIFY(writeFile(path, {}));
        } else if (damage == "missing") {
            QVERIFY(QFile::remove(path));
        } else if (damage == "other kind") {
            // "other kind" puts the block archive's bytes under the register archive's name.
            QVERIFY(writeFile(path, contents(archive("Blokkod.md_"))));
        } else if (damage == "other password") {
            // Changes the archive's own password, so it opens only with a password other than the
            // program's.
            Database db = openDataFile(context(), path);
            db.changePassword(QStringLiteral("masik"));
        } else {
            // "garbage" keeps the SQLite header text and follows it with filler bytes, so the file
            // looks like a database at first sight only.
            QVERIFY(writeFile(path, QByteArray("SQLite format 3") + QByteArray(8192, '\x5a')));
        }
        // Leaves 100 companies. A restore that went through even partly would change this count or
        // the bytes.
        data().exec(QStringLiteral("DELETE FROM CEGEK WHERE CEGKOD > 100"));
        const QList<QByteArray> before = liveContents();

        context().administrator = true;
        answerRestoreQuestions();
        RecordingView view;
        QCOMPARE(restore(view), BackupRestore::Result::Failed);
        // The message names the damaged archive's native path and the data file it should have
        // backed up: LAPOK.MDB for Lapok.md_, BLOKKOD.MDB for the block archive.
        QVERIFY(prompter().texts().contains(
            QStringLiteral("A(z) [%1] archív állomány hiányzik, sérült, vagy nem a(z) %2 "
                           "mentése! A visszatöltés elmaradt, az eredeti adatok nem változtak.")
                .arg(native(path), damaged == "Lapok.md_" ? "LAPOK.MDB" : "BLOKKOD.MDB")));
        QCOMPARE(prompter().last().text, kFailure);
        QVERIFY(!prompter().texts().contains(kSuccess));
        // Not one byte of the current data changed, not even of the files whose
        // archives were sound.
        QCOMPARE(liveContents(), before);
        QCOMPARE(companies(), 100);
        QVERIFY(leftovers().isEmpty());
    }

    void fileHeldByAnotherCopyIsNotCopied_data() {
        QTest::addColumn<bool>("restoring");
        QTest::newRow("mentés") << false;
        QTest::newRow("visszatöltés") << true;
    }
    void fileHeldByAnotherCopyIsNotCopied() {
        QFETCH(bool, restoring);
        // The restore row needs archives to restore from, so it backs up first.
        if (restoring) backupOnce();
        data().addCompany(900, QStringLiteral("Később felvett Kft."));
        const QList<QByteArray> before = liveContents();
        const QStringList archivesBefore = QDir(backupFolder_).entryList(QDir::Files);
        QByteArray lapokArchive = contents(archive("Lapok.md_"));

        const QString blokkod = context().paths().blokkodDb();
        // The other copy holds BLOKKOD.MDB, the last of the three files in order.
        HoldingCopy other(blokkod);
        QVERIFY(other.started());
        context().administrator = true;
        answerRestoreQuestions();
        RecordingView view;
        RecordingWait wait;
        context().setBusyIndicator(wait);
        QCOMPARE(restoring ? restore(view) : backup(view), BackupRestore::Result::Failed);
        context().setBusyIndicator(BusyIndicator::none());
        // The wait gives up after about 300 ms. Exactly one busy stretch was started.
        QCOMPARE(wait.busyStretches, 1);

        QVERIFY(prompter().texts().contains(
            QStringLiteral("A(z) [%1] adatfájlt egy másik programpéldány használja, ezért most nem "
                           "másolható! Kérem, mindenki lépjen ki a programból, és próbálja újra.")
                .arg(native(blokkod))));
        QCOMPARE(prompter().last().text, kFailure);
        // Nothing was copied, not even the files nobody else held.
        QVERIFY(view.files.isEmpty());
        QCOMPARE(QDir(backupFolder_).entryList(QDir::Files), archivesBefore);
        QCOMPARE(contents(archive("Lapok.md_")), lapokArchive);
        QCOMPARE(liveContents(), before);
        // The other copy still holds its file; this one let the others go.
        QVERIFY(QFile::exists(DataFileLock::lockFilePathOf(blokkod)));
        QVERIFY(!QFile::exists(DataFileLock::lockFilePathOf(context().paths().lapokDb())));
    }

    void backupFolderIsRememberedInTheSettings() {
        const QString ini = context().paths().networkIni();
        // Until something is remembered, the answer is the program's default backup folder in
        // native form.
        QCOMPARE(RememberedBackupFolder(context()), native(context().paths().backupFolder()));
        RememberBackupFolder(context(), native(backupFolder_));
        QCOMPARE(RememberedBackupFolder(context()), native(backupFolder_));
        // The folder is stored in the network ini under SaveDatabase and the key SaveDataBase.
        QCOMPARE(IniFile(ini).read("SaveDatabase", "SaveDataBase"), native(backupFolder_));
    }

    void dialogBacksUpThroughItsPages() {
        RememberBackupFolder(context(), native(backupFolder_));
        const FixedDriveKind removable(true);
        // Marks every folder as removable, so the dialog's backup asks for a disk.
        context().setDriveKind(removable);
        frmSaveLoad dialog(context());
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Adatbázis mentése/visszatöltése"));
        auto* frame1 = control<QGroupBox>(dialog, "Frame1");
        auto* frame2 = control<QGroupBox>(dialog, "Frame2");
        auto* frame3 = control<QGroupBox>(dialog, "Frame3");
        // Only the first page is visible when the dialog opens.
        QVERIFY(frame1->isVisible() && !frame2->isVisible() && !frame3->isVisible());
        QCOMPARE(control<QPushButton>(dialog, "cmdMentes")->toolTip(),
                 QStringLiteral("Archivált file-ok másolása"));

        QCOMPARE(click(&dialog, "cmdMentes"), QString());
        QVERIFY(!frame1->isVisible() && frame2->isVisible() && !frame3->isVisible());
        // The second page shows the remembered folder in a read-only field.
        QCOMPARE(control<QLineEdit>(dialog, "Eleres")->text(), native(backupFolder_));
        QVERIFY(control<QLineEdit>(dialog, "Eleres")->isReadOnly());

        QCOMPARE(click(&dialog, "cmdTovabb"), QString());
        QVERIFY(!frame2->isVisible() && frame3->isVisible());
        QCOMPARE(control<QLabel>(dialog, "lblCel")->text(), native(backupFolder_));
        // The third page shows the target folder, and the dialog has taken the drive as removable.
        QVERIFY(dialog.removableDrive());

        prompter().answer(Msg::Answer::Yes);
        QCOMPARE(click(&dialog, "cmdIndit"), QString());
        QCOMPARE(prompter().texts().first(), kStartQuestion);
        QCOMPARE(prompter().texts().at(1), QStringLiteral("Kérem tegye be a(z) 1 lemezt"));
        QCOMPARE(prompter().last().text, kSuccess);
        // After the run, the start button is disabled and the overall progress is back at 0. The
        // source label still shows the last file copied, BLOKKOD.MDB.
        QVERIFY(!control<QPushButton>(dialog, "cmdIndit")->isEnabled());
        QCOMPARE(control<QProgressBar>(dialog, "prgOsszes")->value(), 0);
        QCOMPARE(control<QLabel>(dialog, "lblForras")->text(),
                 native(context().paths().blokkodDb()));
        QCOMPARE(QDir(backupFolder_).entryList(QDir::Files).size(), 3);

        QCOMPARE(click(&dialog, "cmdVissza"), QString());
        // cmdVissza closes the dialog.
        QVERIFY(!dialog.isVisible());
    }

    // Back up, change the register, restore: through the main window's menu
    // and the dialog's pages, as a user would.
    void backupChangeAndRestoreFromTheMainWindow() {
        context().administrator = true;
        frmFOFORM window(context());
        window.loginSucceeded();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Builds a handler for the modal dialog: choose the backup or restore page, then Next,
        // Start and Back. Each click must find its button enabled.
        const auto throughPages = [](const QString& direction) {
            return [direction](QWidget* dialog) {
                QCOMPARE(click(dialog, direction), QString());
                QCOMPARE(click(dialog, "cmdTovabb"), QString());
                QCOMPARE(click(dialog, "cmdIndit"), QString());
                QCOMPARE(click(dialog, "cmdVissza"), QString());
            };
        };
        RememberBackupFolder(context(), native(backupFolder_));

        prompter().answer(Msg::Answer::Yes);
        ModalDriver saving;
        // ModalDriver runs the handler when the frmSaveLoad dialog opens from the menu entry. Any
        // failure inside it is collected and printed.
        saving.then("frmSaveLoad", throughPages("cmdMentes"));
        QVERIFY2(saving.run([&] { window.menuEntry("mnuMentes")->trigger(); }),
                 qPrintable(saving.failures.join("; ")));
        QCOMPARE(prompter().last().text, kSuccess);

        // Leaves 10 companies, so the restore back to 150 shows.
        data().exec(QStringLiteral("DELETE FROM CEGEK WHERE CEGKOD > 10"));
        QCOMPARE(companies(), 10);
        prompter().clear();
        answerRestoreQuestions();
        ModalDriver restoring;
        restoring.then("frmSaveLoad", throughPages("cmdVisszatoltes"));
        QVERIFY2(restoring.run([&] { window.menuEntry("mnuMentes")->trigger(); }),
                 qPrintable(restoring.failures.join("; ")));
        QCOMPARE(prompter().last().text, kSuccess);
        QCOMPARE(companies(), 150);
        // The menu-busy flag is cleared once the dialog has closed.
        QVERIFY(!context().menuBusy);
    }

    // A workstation reading the register outside the program (the engine's own
    // shell here) keeps the purge waiting: the wait is shown while it lasts,
    // and given up, it ends in a message that says first in Hungarian what
    // happened and what to do, the engine's words last.
    void purgeWaitingForAReaderIsShownAndExplained() {
        // Puts one row in the print file, so the purge has something to delete.
        data().exec(
            QStringLiteral("INSERT INTO VA8_9 (BELEPKOD, CEGKOD, DOKKOD) VALUES (3, 1, 1)"));
        RawReader reader(context().paths().lapokDb());
        QVERIFY(reader.reading());

        RecordingWait wait;
        context().setBusyIndicator(wait);
        // MenuBusy is passed to the purge with the recording wait in place, so the waits on the
        // register are recorded.
        MenuBusy menuBusy(context());
        context().administrator = true;
        prompter().answer(Msg::Answer::Yes);
        mnuNyomtatoLeurites_Click(context(), menuBusy);
        context().setBusyIndicator(BusyIndicator::none());

        QVERIFY(!wait.calls.isEmpty());
        // The first wait is on the live register, the file the reader holds.
        QCOMPARE(wait.calls.first(), context().paths().lapokDb());
        QVERIFY(wait.busyStretches > 0);
        const QStringList lines = prompter().last().text.split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("A <<VA8_9>> nyomtató file kiürítése nem sikerült!"));
        QVERIFY(lines.at(1).startsWith(
            QStringLiteral("Egy másik munkaállomás éppen használja az adatfájlt.")));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("Az adatbázis-kezelő válasza: ")));
        // The given-up purge deleted nothing, and the row is still there.
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 1);
    }

    void purgeEmptiesThePrintFileOfEveryUser() {
        // Rows go in for three entry codes, the test's own and two others, in both VA8_9 and
        // PRMELLMEGJ, so the purge must empty them for every user.
        for (const int entryCode : {TestDataFolder::kEntryCode, 3, 12}) {
            data().exec(
                QStringLiteral("INSERT INTO VA8_9 (BELEPKOD, CEGKOD, DOKKOD) VALUES (?, 1, 1)"),
                {entryCode});
            data().exec(QStringLiteral(
                            "INSERT INTO PRMELLMEGJ (BELEPKOD, CEGKOD, DOKKOD) VALUES (?, 1, 1)"),
                        {entryCode});
        }
        MenuBusy menuBusy(context());
        QStringList banner;
        menuBusy.hideBanner = [&] { banner << "hide"; };
        menuBusy.showBanner = [&] { banner << "show"; };
        context().administrator = true;

        // No to the question deletes nothing and leaves the banner alone.
        prompter().answer(Msg::Answer::No);
        mnuNyomtatoLeurites_Click(context(), menuBusy);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 3);
        const Message& question = prompter().last();
        QCOMPARE(
            question.text,
            QStringLiteral("Most senki nem nyomtathat! Biztos hogy kiürítsem a nyomtató file-t?"));
        QCOMPARE(question.title, QStringLiteral("Figyelem!"));
        QVERIFY(question.beep);
        QCOMPARE(question.defaultAnswer, Msg::Answer::No);
        QVERIFY(banner.isEmpty());

        {
            // While another copy holds the register, the purge fails with a critical message and
            // both tables keep all three rows.
            HoldingCopy other(context().paths().lapokDb());
            QVERIFY(other.started());
            prompter().clear();
            prompter().answer(Msg::Answer::Yes);
            mnuNyomtatoLeurites_Click(context(), menuBusy);
            QVERIFY(prompter().last().text.startsWith(
                QStringLiteral("A <<VA8_9>> nyomtató file kiürítése nem sikerült!")));
            QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
            QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
        }
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 3);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM PRMELLMEGJ")), 3);

        prompter().clear();
        banner.clear();
        prompter().answer(Msg::Answer::Yes);
        mnuNyomtatoLeurites_Click(context(), menuBusy);
        QCOMPARE(prompter().last().text, QStringLiteral("A nyomtató file leürítése sikerült!"));
        QCOMPARE(prompter().last().title, QStringLiteral("Művelet befejeződött!"));
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM VA8_9")), 0);
        QCOMPARE(data().count(QStringLiteral("SELECT * FROM PRMELLMEGJ")), 0);
        // On success the banner is hidden for the purge and shown again afterwards, in that order.
        QCOMPARE(banner, (QStringList{"hide", "show"}));
        QVERIFY(!context().menuBusy);
    }

    void entryCodesAreShown() {
        // Both codes are set so the message can show them as old and new.
        context().previousEntryCode = 6;
        context().entryCode = 7;
        MenuBusy menuBusy(context());
        int bannerShown = 0;
        menuBusy.showBanner = [&] { ++bannerShown; };
        mnuBelepoKodok_Click(context(), menuBusy);
        QCOMPARE(prompter().texts(), QStringList{QStringLiteral("Régi kód: 6 ;   Új kód: 7")});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("Belépő kódok"));
        // The banner comes back once after the message.
        QCOMPARE(bannerShown, 1);
    }

    void removableDriveFromTheMountTable_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("removable");
        // A folder is removable only when it lies in a mount whose disk is flagged removable. The
        // last two rows cover a name that merely starts like a mount point, and a mount point used
        // twice.
        QTest::newRow("rendszerlemez") << "/home/iroda/mentes" << false;
        QTest::newRow("pendrive partíció") << "/media/iroda/PENDRIVE/mentes" << true;
        QTest::newRow("szóköz a névben") << "/media/iroda/MY DISK" << true;
        QTest::newRow("egész lemez") << "/mnt/kartya/2026" << true;
        QTest::newRow("hasonló kezdetű mappa") << "/media/iroda/PENDRIVE2" << false;
        QTest::newRow("hálózati meghajtó") << "/srv/kozos/mentes" << false;
        QTest::newRow("eltakart csatolás") << "/mnt/rejtett/x" << false;
    }
    void removableDriveFromTheMountTable() {
        QFETCH(QString, folder);
        QFETCH(bool, removable);
        QTemporaryDir sys;
        // Mimics the system's block-device folders: a disk folder with a removable file holding
        // the flag and a newline, and partition folders inside it. A partition is judged by the
        // flag of the disk it sits in.
        const auto disk = [&](const QString& name, const QString& flag,
                              const QStringList& partitions = {}) {
            QVERIFY(QDir().mkpath(sys.filePath(name)));
            QVERIFY(writeFile(sys.filePath(name + "/removable"), flag.toLatin1() + '\n'));
            for (const QString& partition : partitions)
                QVERIFY(QDir().mkpath(sys.filePath(name + u'/' + partition)));
        };
        disk("sda", "0", {"sda1", "sda2"});
        disk("sdb", "1", {"sdb1", "sdb2"});
        disk("sdc", "1");
        disk("mmcblk0", "1");
        // The mount table escapes the space in "MY DISK" as \040, as /proc/mounts does.
        // /mnt/rejtett is mounted twice, and the later mount on the non-removable sda2 covers the
        // earlier removable one.
        const QString mounts = QStringLiteral(
            "/dev/sda1 / ext4 rw,relatime 0 0\n"
            "proc /proc proc rw 0 0\n"
            "/dev/sdb1 /media/iroda/PENDRIVE vfat rw 0 0\n"
            "/dev/sdb2 /media/iroda/MY\\040DISK vfat rw 0 0\n"
            "/dev/sdc /mnt/kartya vfat rw 0 0\n"
            "server:/kozos /srv/kozos nfs4 rw 0 0\n"
            "/dev/mmcblk0 /mnt/rejtett vfat rw 0 0\n"
            "/dev/sda2 /mnt/rejtett ext4 rw 0 0\n");
        // Takes the mount text and the fake system root as arguments, so the check runs without
        // the machine's real drives.
        QCOMPARE(LinuxDrives::isRemovable(folder, mounts, sys.path()), removable);
    }
};

int main(int argc, char* argv[]) {
    // When runIfAsked reports that it handled the command line, this process served as a
    // HoldingCopy and exits with 0 before any test runs.
    if (HoldingCopy::runIfAsked(argc, argv)) return 0;
    // A widget application is needed for the dialogs and the main window. Hungarian is made the
    // default locale, so formatting not given a locale explicitly follows it too.
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    BackupRestoreTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_backup_restore.moc"
