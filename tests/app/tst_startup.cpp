#include "app/DiskSpace.h"
#include "app/ServiceWord.h"
#include "app/Startup.h"
#include "app/frmKezdes.h"
#include "app/frmSplash.h"
#include "common/Controls.h"
#include "common/TestProgramFolder.h"
#include "store/Database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QtTest>

#include "common/FileHelpers.h"

namespace {

using TestFiles::contents;
using TestFiles::native;
using TestFiles::writeFile;

// A program folder copy holding everything start-up looks for, with a
// sequence over it that counts without pause and records what it reached.
class StartupFixture {
  public:
    StartupFixture() : startup(folder.context()) {
        complete();
        startup.openLogin = [this] {
            ++loginOpened;
            return true;
        };
        startup.windowLoaded = [this](QWidget& window) {
            loaded << window.metaObject()->className();
            if (onLoaded) onLoaded(window);
        };
    }

    const ProgramPaths& paths() { return folder.context().paths(); }
    QString errorLog() { return QString::fromUtf8(contents(paths().errorLogFile())); }

    TestProgramFolder folder;
    Startup startup;
    int loginOpened = 0;
    QStringList loaded;
    std::function<void(QWidget&)> onLoaded;

  private:
    // The delivered data files may not be built yet; empty ones serve a presence check.
    void complete() {
        const ProgramPaths& p = paths();
        QDir().mkpath(p.kmtFolder());
        QDir().mkpath(p.reportFolder());
        const QString password = folder.context().settings().databasePassword;
        for (const QString& file :
             {p.feteorDb(), p.cegbejDb(), p.varosDb(), p.kmtDb(), p.cegbejPDb()})
            if (!QFileInfo::exists(file)) Database::create(file, password);
        if (!QFileInfo::exists(p.tipsIni())) writeFile(p.tipsIni(), "[Tipp]\r\n");
        QDir(p.blankFolder()).removeRecursively();
        QFile::remove(p.errorLogFile());
    }
};

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void serviceWord_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("word");
        const QString standard = Settings().serviceLetters;
        const QString standardFixed = Settings().serviceFixed;
        QTest::newRow("default letters")
            << QDate(2026, 12, 12) << standard << standardFixed << "DdnRky";
        QTest::newRow("month end") << QDate(2025, 3, 31) << standard << standardFixed << "KtnVty";
        QTest::newRow("next day") << QDate(2025, 4, 1) << standard << standardFixed << "KmnVgy";
        QTest::newRow("other letters") << QDate(2026, 12, 12) << "abcdefghij"
                                       << "xq"
                                       << "CcxGbq";
        QTest::newRow("letters given in upper case") << QDate(2024, 7, 29) << "ABCDEFGHIJ"
                                                     << "XQ"
                                                     << "JhxEcq";
    }

    void serviceWord() {
        QFETCH(QDate, day);
        QFETCH(QString, letters);
        QFETCH(QString, fixed);
        QFETCH(QString, word);
        Settings settings;
        settings.serviceLetters = letters;
        settings.serviceFixed = fixed;
        QCOMPARE(ServiceWord(day, settings), word);
        QCOMPARE(WorkingYear(day), day.toString(QStringLiteral("yyyy")));
    }

    void serviceWordChangesEveryDay() {
        const Settings settings;
        const QRegularExpression sixLetters(QStringLiteral("^[a-zA-Z]{6}$"));
        QString previous;
        for (QDate day(2024, 1, 1); day <= QDate(2026, 1, 1); day = day.addDays(1)) {
            const QString word = ServiceWord(day, settings);
            QVERIFY2(sixLetters.match(word).hasMatch(), qPrintable(word));
            int upper = 0;
            for (const QChar c : word) upper += c.isUpper() ? 1 : 0;
            QCOMPARE(upper, 2);
            QVERIFY2(word != previous, qPrintable(day.toString(Qt::ISODate)));
            previous = word;
        }
    }

    // A program folder without Blank gets the folder and the four templates,
    // copied byte for byte, before the splash opens; the sequence then runs
    // through both windows to the login.
    void firstStartFillsBlankBeforeSplash() {
        StartupFixture f;
        QVERIFY(f.folder.isValid());
        QVERIFY(!QFileInfo::exists(f.paths().blankFolder()));
        int templatesAtSplash = 0;
        f.onLoaded = [&](QWidget& window) {
            auto* splash = qobject_cast<frmSplash*>(&window);
            if (splash == nullptr) return;
            for (const QString& name : ProgramPaths::templateNames()) {
                const QByteArray live = contents(f.paths().liveProgramFile(name));
                QVERIFY(!live.isEmpty());
                QCOMPARE(contents(f.paths().blankTemplate(name)), live);
                ++templatesAtSplash;
            }
            QCOMPARE(splash->windowTitle(), QStringLiteral("Örvényes"));
            QVERIFY(!splash->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            auto* bar = splash->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
            QVERIFY(bar != nullptr && bar->isVisible());
            QCOMPARE(bar->maximum(), 2000);
            QCOMPARE(bar->value(), 2000);
            auto* picture = splash->findChild<QLabel*>(QStringLiteral("Image1"));
            QVERIFY(picture != nullptr && !picture->pixmap().isNull());
        };
        QVERIFY(f.startup.run());
        QCOMPARE(templatesAtSplash, 4);
        QCOMPARE(f.loaded, QStringList({"frmSplash", "frmKezdes"}));
        QCOMPARE(f.loginOpened, 1);
        QVERIFY(f.folder.prompter().shown.isEmpty());
        QVERIFY(QFileInfo(f.paths().backupFolder()).isDir());
        QCOMPARE(f.folder.context().serviceWord, QStringLiteral("DdnRky"));
        QCOMPARE(f.folder.context().workingYear, QStringLiteral("2026"));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void secondStartCopiesNothing() {
        StartupFixture f;
        QVERIFY(f.startup.run());
        // Templates that differ from the live files show whether anything was copied again.
        QHash<QString, QDateTime> stamps;
        for (const QString& name : ProgramPaths::templateNames()) {
            const QString path = f.paths().blankTemplate(name);
            QVERIFY(writeFile(path, name.toUtf8()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4)),
                                     QFileDevice::FileModificationTime));
            file.close();
            stamps[name] = QFileInfo(path).lastModified();
        }
        QVERIFY(f.startup.run());
        QCOMPARE(f.loginOpened, 2);
        for (const QString& name : ProgramPaths::templateNames()) {
            const QString path = f.paths().blankTemplate(name);
            QCOMPARE(contents(path), name.toUtf8());
            QCOMPARE(QFileInfo(path).lastModified(), stamps.value(name));
        }
    }

    void fatalChecksEndBeforeAnyWindow_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("logged");
        QTest::newRow("permission database") << "KMT/KMT.mdb" << false << "HIBA" << false;
        QTest::newRow("report folder") << "Report" << true << "" << true;
    }

    void fatalChecksEndBeforeAnyWindow() {
        QFETCH(QString, missing);
        QFETCH(bool, folder);
        QFETCH(QString, title);
        QFETCH(bool, logged);
        StartupFixture f;
        const QString path = f.folder.file(missing);
        QVERIFY(folder ? QDir(path).removeRecursively() : QFile::remove(path));

        QVERIFY(!f.startup.run());

        QVERIFY(f.loaded.isEmpty());
        QCOMPARE(f.loginOpened, 0);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        QCOMPARE(f.folder.prompter().shown.size(), 1);
        const Message& shown = f.folder.prompter().last();
        QCOMPARE(shown.icon, Msg::Icon::Critical);
        QVERIFY(shown.beep);
        if (folder) {
            const QString lack = QStringLiteral(" könyvtárak vizsgálata során.\nHiányzik a(z) ") +
                                 native(path) + QStringLiteral(" könyvtár");
            QVERIFY2(shown.text.contains(lack), qPrintable(shown.text));
            QVERIFY(shown.text.contains(QStringLiteral("Kérem hívja a programozókat. Köszönöm.")));
        } else {
            QCOMPARE(shown.text,
                     QStringLiteral("Nem találom a jogosultság adatbázis. Viszontlátásra!"));
            QCOMPARE(shown.title, title);
            // Ended before the folders were prepared.
            QVERIFY(!QFileInfo::exists(f.paths().blankFolder()));
        }
        QCOMPARE(f.errorLog().contains(QStringLiteral("Hiányzik a(z) ") + native(path)), logged);
    }

    // A missing tips file is reported and crossed, and the login still opens.
    void missingTipsFileIsCrossedButLoginOpens() {
        StartupFixture f;
        QVERIFY(QFile::remove(f.paths().tipsIni()));
        QString dataMark;
        QString diskMark;
        f.onLoaded = [&](QWidget& window) {
            if (qobject_cast<frmKezdes*>(&window) == nullptr) return;
            dataMark = control<QLabel>(window, "imgDataOk")->text();
            diskMark = control<QLabel>(window, "imgDiskOk")->text();
        };

        QVERIFY(f.startup.run());

        QCOMPARE(f.loginOpened, 1);
        QCOMPARE(diskMark, frmKezdes::checkMark());
        QCOMPARE(dataMark, frmKezdes::crossMark());
        QCOMPARE(f.folder.prompter().shown.size(), 1);
        const QString lack = QStringLiteral("Hiányzik a(z) ") + native(f.paths().tipsIni()) +
                             QStringLiteral(" file");
        const Message& shown = f.folder.prompter().last();
        QVERIFY2(shown.text.contains(QStringLiteral(" file-ok vizsgálata során.\n") + lack),
                 qPrintable(shown.text));
        QVERIFY(shown.text.contains(QStringLiteral("Kérem hívja a programozó(ka)t. Köszönöm.")));
        QCOMPARE(shown.icon, Msg::Icon::Critical);
        QVERIFY(f.folder.prompter().beeps >= 2);
        QVERIFY(f.errorLog().contains(lack));
    }

    // Blank cannot be made when a file stands in its place: the failure is
    // reported once, no template copy is tried, and start-up goes on.
    void blankFolderThatCannotBeMadeIsReported() {
        StartupFixture f;
        QVERIFY(writeFile(f.paths().blankFolder(), "not a folder"));

        QVERIFY(f.startup.run());

        QCOMPARE(f.loginOpened, 1);
        QCOMPARE(f.folder.prompter().shown.size(), 1);
        const QString text = f.folder.prompter().last().text;
        QVERIFY2(text.contains(QStringLiteral("Nem sikerült létrehozni a(z) ") +
                               native(f.paths().blankFolder()) + QStringLiteral(" könyvtárat")),
                 qPrintable(text));
        QVERIFY(f.errorLog().contains(native(f.paths().blankFolder())));
    }

    // A template whose live file is missing cannot be copied; that is reported,
    // the other templates are still made.
    void failedTemplateCopyIsReported() {
        StartupFixture f;
        QVERIFY(QFile::remove(f.paths().feteorDb()));

        QVERIFY(f.startup.run());

        QVERIFY(!QFileInfo::exists(f.paths().blankTemplate(QStringLiteral("Feteor.mdb"))));
        QVERIFY(QFileInfo::exists(f.paths().blankTemplate(QStringLiteral("Cegbej_P.mdb"))));
        const QStringList texts = f.folder.prompter().texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.at(0).contains(
                     QStringLiteral("Nem sikerült a(z) ") + native(f.paths().feteorDb()) +
                     QStringLiteral(" file-t átmásolni ide: ") +
                     native(f.paths().blankTemplate(QStringLiteral("Feteor.mdb")))),
                 qPrintable(texts.at(0)));
        // The check window then finds the live file missing as well.
        QVERIFY(
            texts.at(1).contains(QStringLiteral("Hiányzik a(z) ") + native(f.paths().feteorDb())));
    }

    void checkWindowShowsFreeSpaceAndFiles() {
        StartupFixture f;
        const QString folder = f.paths().programFolder();
        const auto megabytes = [&] {
            return (QStorageInfo(folder).bytesAvailable() + 512 * 1024) / (1024 * 1024);
        };
        const qint64 before = megabytes();
        frmKezdes window(f.folder.context());
        window.load();
        const qint64 after = megabytes();

        const QString disk = control<QLabel>(window, "lblLemez")->text();
        const QRegularExpression format(QStringLiteral("^Lemez=(\\d+) MByte$"));
        const QRegularExpressionMatch match = format.match(disk);
        QVERIFY2(match.hasMatch(), qPrintable(disk));
        // Other work on the machine may change the free space while the window reads it.
        const qint64 shown = match.captured(1).toLongLong();
        QVERIFY2(shown >= std::min(before, after) && shown <= std::max(before, after),
                 qPrintable(disk));

        QVERIFY(window.isVisible());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(control<QLabel>(window, "imgDiskOk")->text(), frmKezdes::checkMark());
        QCOMPARE(control<QLabel>(window, "imgDataOk")->text(), frmKezdes::checkMark());
        QCOMPARE(control<QLabel>(window, "lblStatus")->text(),
                 native(f.paths().kmtDb()) + QStringLiteral(" - file vizsgálata"));
        QCOMPARE(control<QProgressBar>(window, "ProgressBar1")->value(), 4);
        QVERIFY(f.folder.prompter().shown.isEmpty());
    }

    void freeSpaceTextIsEmptyWhenNoDrive() {
        QCOMPARE(FreeSpaceText(QStringLiteral("/no/such/drive/anywhere")), QString());
        QVERIFY(!FreeMBytes(QStringLiteral("/no/such/drive/anywhere")).has_value());
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
