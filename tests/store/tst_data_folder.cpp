/*
 * Tests how a data folder is prepared and checked. DataFolderSetup copies the two source data
 * files into a folder and reports each step through a SetupProgress. RecordingProgress turns those
 * reports into strings, so a test can compare their exact order. setUp makes sure the source files
 * exist and sets the create mode in the network ini before each test. tearDown then requires that
 * the busy pointer was switched off again. The later tests cover the free helpers tableExists,
 * pathSeparatorOf, folderExists and fileExists.
 */
#include "common/LogicTestBase.h"
#include "core/IniFile.h"
#include "store/DataFolderSetup.h"
#include "store/FileChecks.h"
#include "store/OpenDataFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// Remembers what the set-up showed, in order, and whether the pointer is busy.
class RecordingProgress : public SetupProgress {
  public:
    // Records the bounds as one string: a three-step run shows up as "range 0-3".
    void setRange(int minimum, int maximum) override {
        steps << QStringLiteral("range %1-%2").arg(minimum).arg(maximum);
    }
    void setValue(int value) override { steps << QStringLiteral("value %1").arg(value); }
    void setStatus(const QString& text) override { steps << text; }
    void setVisible(bool visible) override {
        steps << (visible ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }
    // busyTimes counts every switch-on, while busy keeps only the last state. tearDown demands
    // false, so every path that turns the pointer on must turn it off again.
    void setBusy(bool on) override {
        if (on) ++busyTimes;
        busy = on;
    }

    QStringList steps;
    bool busy = false;
    int busyTimes = 0;
};

// SHA-256 of the whole content, so equal digests mean a byte-for-byte copy. A file that cannot be
// opened gives an empty array.
QByteArray digestOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Expected messages are built with this, because the set-up shows paths with the platform's own
// separators.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

class DataFolderTest : public LogicTestBase {
    Q_OBJECT

  private:
    // Made anew in setUp, so each test starts with no steps. Every setup() call in a test writes
    // into this same recorder.
    std::unique_ptr<RecordingProgress> progress_;

    const ProgramPaths& paths() { return context().paths(); }
    // A new DataFolderSetup on each call, bound to the test's context and the shared recorder.
    DataFolderSetup setup() { return DataFolderSetup(context(), *progress_); }

    // Writes CreateMode under the CreateDatabase section of the network ini. A failing QVERIFY
    // here returns only from this helper, not from the test.
    void setCreateMode(const QString& mode) {
        QVERIFY(IniFile(paths().networkIni())
                    .write(QStringLiteral("CreateDatabase"), QStringLiteral("CreateMode"), mode));
    }

    // The built program folder carries the source copies once the data files
    // are generated; until then the test makes small ones of its own.
    void ensureSourceFile(const QString& path, const QString& table) {
        // An existing file is kept as it is. Otherwise the parent folder, a database with the
        // settings password and one table named by the caller are made, so the source has content
        // to copy.
        if (QFileInfo::exists(path)) return;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        Database::create(path, context().settings().databasePassword);
        Database db = openDataFile(context(), path);
        db.execute(QStringLiteral("CREATE TABLE %1 (KOD LONG)").arg(table));
    }

    // Exactly one message may have been shown during the test, and it must be critical with the
    // fixed title.
    void expectOneError(const QString& text) {
        QCOMPARE(prompter().texts(), QStringList{text});
        QCOMPARE(prompter().last().icon, Msg::Icon::Critical);
        QCOMPARE(prompter().last().title, QStringLiteral("Figyelem"));
    }

    // The network folder must exist before setCreateMode writes its ini. Mode 1 is the default
    // each test starts from.
    void setUp() override {
        progress_ = std::make_unique<RecordingProgress>();
        QVERIFY(QDir().mkpath(paths().networkFolder()));
        ensureSourceFile(paths().sourceLapokDb(), QStringLiteral("CEGEK"));
        ensureSourceFile(paths().sourceBlokkodDb(), QStringLiteral("KMT_0001"));
        setCreateMode(QStringLiteral("1"));
    }

    // Only checked when setUp got as far as making the recorder.
    void tearDown() override {
        if (progress_) QVERIFY(!progress_->busy);
    }

  private slots:
    // The folder already exists, yet the folder-creation status is still reported. Each of the
    // three steps sets its value before its text, between "shown" and "hidden".
    void firstRunCopiesBothFilesIntoAnEmptyFolder() {
        const QString data = folder().scratch(QStringLiteral("adat"));
        QVERIFY(QDir().mkdir(data));

        QVERIFY(setup().prepareDataFolder(data, QStringLiteral("1")));

        QCOMPARE(prompter().shown.size(), 0);
        QCOMPARE(digestOf(data + QStringLiteral("/LAPOK.MDB")), digestOf(paths().sourceLapokDb()));
        QCOMPARE(digestOf(data + QStringLiteral("/BLOKKOD.MDB")),
                 digestOf(paths().sourceBlokkodDb()));
        const QStringList expected{QStringLiteral("range 0-3"),
                                   QStringLiteral("shown"),
                                   QStringLiteral("value 1"),
                                   QStringLiteral("Adatbázis könyvtár létrehozása folyamatban..."),
                                   QStringLiteral("value 2"),
                                   QStringLiteral("LAPOK.MDB bemásolása folyamatban..."),
                                   QStringLiteral("value 3"),
                                   QStringLiteral("BLOKKOD.MDB bemásolása folyamatban..."),
                                   QStringLiteral("hidden")};
        QCOMPARE(progress_->steps, expected);
        QVERIFY(progress_->busyTimes > 0);
    }

    // Here the first call makes the folder itself. Adding a table to both copies changes them, so
    // a second first run that copied again would change the digests.
    void secondFirstRunOverwritesNothing() {
        const QString data = folder().scratch(QStringLiteral("adat"));
        QVERIFY(setup().prepareDataFolder(data, QStringLiteral("1")));
        const QString lapok = data + QStringLiteral("/LAPOK.MDB");
        const QString blokkod = data + QStringLiteral("/BLOKKOD.MDB");
        for (const QString& file : {lapok, blokkod}) {
            // Work done in the shared files since the first run.
            Database db = openDataFile(context(), file);
            db.execute(QStringLiteral("CREATE TABLE MUNKA (KOD LONG)"));
        }
        const QByteArray lapokBefore = digestOf(lapok);
        const QByteArray blokkodBefore = digestOf(blokkod);
        // Only LAPOK's time is compared; unchanged content and time together show the file was not
        // rewritten.
        const QDateTime lapokTime = QFileInfo(lapok).lastModified();

        QVERIFY(setup().prepareDataFolder(data, QStringLiteral("1")));

        QCOMPARE(prompter().shown.size(), 0);
        QCOMPARE(digestOf(lapok), lapokBefore);
        QCOMPARE(digestOf(blokkod), blokkodBefore);
        QCOMPARE(QFileInfo(lapok).lastModified(), lapokTime);
        QVERIFY(tableExists(context(), QStringLiteral("MUNKA"), lapok));
        QVERIFY(tableExists(context(), QStringLiteral("MUNKA"), blokkod));
    }

    // Files are made only when the first-run flag is "1" and the mode is "0", "1" or empty. Every
    // other row still expects a true result.
    void createMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("firstRun");
        QTest::addColumn<bool>("creates");
        QTest::newRow("mode 0, first run") << "0"
                                           << "1" << true;
        QTest::newRow("mode 1, first run") << "1"
                                           << "1" << true;
        QTest::newRow("empty mode reads as 0") << ""
                                               << "1" << true;
        QTest::newRow("mode 2 uses the folder as it is") << "2"
                                                         << "1" << false;
        QTest::newRow("unknown mode") << "x"
                                      << "1" << false;
        QTest::newRow("after the first login") << "1"
                                               << "0" << false;
        QTest::newRow("empty first-run flag") << "1"
                                              << "" << false;
    }

    // "UJ" is not made beforehand, so it is a folder afterwards only if the set-up created it.
    void createMode() {
        QFETCH(QString, mode);
        QFETCH(QString, firstRun);
        QFETCH(bool, creates);
        setCreateMode(mode);
        const QString data = folder().scratch(QStringLiteral("UJ"));

        QVERIFY(setup().prepareDataFolder(data, firstRun));

        QCOMPARE(prompter().shown.size(), 0);
        QCOMPARE(QFileInfo(data).isDir(), creates);
        QCOMPARE(QFileInfo::exists(data + QStringLiteral("/LAPOK.MDB")), creates);
        QCOMPARE(QFileInfo::exists(data + QStringLiteral("/BLOKKOD.MDB")), creates);
        // Nothing is reported when nothing is created: the steps list is empty exactly in the rows
        // that make no files.
        QCOMPARE(progress_->steps.isEmpty(), !creates);
    }

    // Neither "CEGEK" nor "ADATOK" exists. Only the last level may be created, so the set-up must
    // fail and leave the upper folder uncreated.
    void onlyOneFolderLevelIsCreated() {
        const QString upper = folder().scratch(QStringLiteral("CEGEK"));
        const QString data = upper + QStringLiteral("/ADATOK");

        QVERIFY(!setup().prepareDataFolder(data, QStringLiteral("1")));

        expectOneError(QStringLiteral("A(z) %1 könyvtár létrehozása nem sikerült! A rendszer "
                                      "automatikusan csak egy könyvtárszintet hoz létre! Pl.: "
                                      "C:\\CEGEK\\ADATOK esetén a C:\\CEGEK\\ könyvtárnak már "
                                      "léteznie kell!")
                           .arg(native(data)));
        QVERIFY(!QFileInfo::exists(upper));
        // Even on failure the progress is hidden last.
        QCOMPARE(progress_->steps.last(), QStringLiteral("hidden"));
    }

    // A path of blanks counts as empty.
    void emptyPathIsRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }

    // The refusal comes before any progress is shown, so no step is recorded.
    void emptyPathIsRefused() {
        QFETCH(QString, path);
        QVERIFY(!setup().prepareDataFolder(path, QStringLiteral("1")));
        expectOneError(QStringLiteral("Az adatbázis útvonalat kötelező megadni!"));
        QVERIFY(progress_->steps.isEmpty());
    }

    // true removes the first file to be copied, false the second.
    void missingSourceStopsAtItsStep_data() {
        QTest::addColumn<bool>("lapokMissing");
        QTest::newRow("LAPOK.MDB") << true;
        QTest::newRow("BLOKKOD.MDB") << false;
    }

    // The missing source is reported by its own path. When LAPOK is missing the copy stops before
    // it; when BLOKKOD is missing, LAPOK is already copied and stays.
    void missingSourceStopsAtItsStep() {
        QFETCH(bool, lapokMissing);
        const QString source = lapokMissing ? paths().sourceLapokDb() : paths().sourceBlokkodDb();
        QVERIFY(QFile::remove(source));
        const QString data = folder().scratch(QStringLiteral("adat"));

        QVERIFY(!setup().prepareDataFolder(data, QStringLiteral("1")));

        expectOneError(QStringLiteral("A(z) %1 adatbázis elveszett!").arg(native(source)));
        // What was made before the failed step stays.
        QVERIFY(QFileInfo(data).isDir());
        QCOMPARE(QFileInfo::exists(data + QStringLiteral("/LAPOK.MDB")), !lapokMissing);
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/BLOKKOD.MDB")));
        QCOMPARE(progress_->steps.last(), QStringLiteral("hidden"));
    }

    // createDataFolder is called directly, skipping the mode and first-run checks of
    // prepareDataFolder.
    void targetThatCannotBeMadeIsReported() {
        const QString data = folder().scratch(QStringLiteral("adat"));
        const QString target = data + QStringLiteral("/LAPOK.MDB");
        // A folder squatting on the file's name: the copy cannot land.
        QVERIFY(QDir().mkpath(target));

        // The copy fails on the first file, and BLOKKOD is never attempted after it.
        QVERIFY(!setup().createDataFolder(data));

        expectOneError(
            QStringLiteral("A(z) %1 adatbázis létrehozása nem sikerült!").arg(native(target)));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/BLOKKOD.MDB")));
    }

    // The table is stored as "VA8_9Data"; any letter case of the full name matches, but a bare
    // prefix does not.
    void tableExistsIgnoresLetterCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("as stored") << "VA8_9Data" << true;
        QTest::newRow("upper case") << "VA8_9DATA" << true;
        QTest::newRow("lower case") << "va8_9data" << true;
        QTest::newRow("other table") << "PRMELLMEGJ" << false;
        QTest::newRow("prefix only") << "VA8_9" << false;
    }

    // A found or missing table both pass without a message; only unreadable files prompt.
    void tableExistsIgnoresLetterCase() {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        const QString path = folder().scratch(QStringLiteral("tabla.mdb"));
        Database::create(path, context().settings().databasePassword);
        openDataFile(context(), path)
            .execute(QStringLiteral("CREATE TABLE VA8_9Data (LAPTETKOD LONG)"));

        QCOMPARE(tableExists(context(), name, path), exists);
        QCOMPARE(prompter().shown.size(), 0);
    }

    void tableExistsReportsAnUnreadableFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("other password") << "password";
        QTest::newRow("not a data file") << "text";
    }

    // Three unreadable cases: no file at all, a file made with another password, and 1700 bytes of
    // text. The log is removed first, so exactly one CRLF-ended line must come from this call.
    void tableExistsReportsAnUnreadableFile() {
        QFETCH(QString, kind);
        const QString path = folder().scratch(QStringLiteral("LAPOK.MDB"));
        if (kind == QLatin1String("password")) {
            Database::create(path, QStringLiteral("masik"));
        } else if (kind == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("ez nem adatbázis\n").repeated(100));
        }
        const QString log = paths().errorLogFile();
        QFile::remove(log);

        QVERIFY(!tableExists(context(), QStringLiteral("CEGEK"), path));

        const QString place = QStringLiteral(" (%1) adatbázis nem elérhető!").arg(native(path));
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY2(prompter().last().text.contains(place), qPrintable(prompter().last().text));
        QFile logFile(log);
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(logFile.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(place));
        // A missing file stays missing, so tableExists does not create the file it checks.
        QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing"));
    }

    // The result is the program folder's separator when the folder contains it, else empty. For
    // example, "C:/CEGEK" with "C:\Maravon\ORVENYES" gives "" because the folder has no backslash.
    // A trailing separator on the program folder changes nothing.
    void pathSeparatorOf_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("separator");
        QTest::newRow("slash found") << "/home/iroda"
                                     << "/opt/Orvenyes"
                                     << "/";
        QTest::newRow("root") << "/"
                              << "/opt/Orvenyes"
                              << "/";
        QTest::newRow("program folder with trailing slash") << "/adat"
                                                            << "/opt/Orvenyes/"
                                                            << "/";
        QTest::newRow("no separator in folder") << "ADAT"
                                                << "/opt/Orvenyes"
                                                << "";
        QTest::newRow("empty folder") << ""
                                      << "/opt/Orvenyes"
                                      << "";
        QTest::newRow("windows style") << "C:\\CEGEK\\ADATOK"
                                       << "C:\\Maravon\\ORVENYES"
                                       << "\\";
        QTest::newRow("drive root") << "D:\\"
                                    << "C:\\Maravon\\ORVENYES"
                                    << "\\";
        QTest::newRow("other separator than the program's") << "C:/CEGEK"
                                                            << "C:\\Maravon\\ORVENYES"
                                                            << "";
        QTest::newRow("program folder without separator") << "/adat"
                                                          << "Orvenyes"
                                                          << "";
    }

    void pathSeparatorOf() {
        QFETCH(QString, folder);
        QFETCH(QString, programFolder);
        QFETCH(QString, separator);
        // The leading :: calls the free function, not this test slot of the same name.
        QCOMPARE(::pathSeparatorOf(folder, programFolder), separator);
    }

    // "KMT" is expected to be a folder because the test makes kmtFolder first. A path running on
    // below a file is neither a file nor a folder.
    void fileAndFolderChecks_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<bool>("isFile");
        QTest::newRow("folder") << "KMT" << true << false;
        QTest::newRow("file") << "NETWORK/CEGNET.INI" << false << true;
        QTest::newRow("missing") << "NINCS" << false << false;
        QTest::newRow("empty path") << "" << false << false;
        QTest::newRow("below a file") << "NETWORK/CEGNET.INI/x" << false << false;
    }

    void fileAndFolderChecks() {
        QFETCH(QString, relative);
        QFETCH(bool, isFolder);
        QFETCH(bool, isFile);
        QVERIFY(QDir().mkpath(paths().kmtFolder()));
        // The empty row passes a truly empty path rather than a path into the test folder.
        const QString path = relative.isEmpty() ? QString() : folder().file(relative);
        QCOMPARE(folderExists(path), isFolder);
        QCOMPARE(fileExists(path), isFile);
    }
};

// Runs without a GUI application. The moc include is needed because the test class with Q_OBJECT
// lives in this .cpp file.
QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_data_folder.moc"
