// The program update against a real HTTPS server on 127.0.0.1: the version
// rules, a good update that starts its setup script, archives that are refused
// (unsigned, wrongly signed, changed, cut short, entries leaving the folder),
// failures and their one message, the banner page and "Letöltés stop".
#include "UpdateTestServer.h"
#include "app/frmFOFORM.h"
#include "common/TestBase.h"
#include "core/IniFile.h"
#include "update/ArchiveSignature.h"
#include "update/ArjExtract.h"
#include "update/FileFromToday.h"
#include "update/MainWindowUpdate.h"
#include "update/ProgramUpdate.h"
#include "update/UpdateProgress.h"
#include "update/UpdateVersions.h"
#include "update/WebDownload.h"

#include <QAction>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace UpdateTest;

namespace {

const QString kInfoPath = QStringLiteral("/marketing/upgrinfo/orvenyes/upgrinfo.txt");
const QString kArchivePath = QStringLiteral("/marketing/upgrinfo/orvenyes/upgrweb.arj");
const QString kBannerPath = QStringLiteral("/marketing/banners/kelobanners.arj");

const QString kDownloadFailed = QStringLiteral(
    "Az internetről a program frissítésének letöltése nem sikerült!\n"
    "Kérjük, hogy kapcsolódjon az internetre,\n"
    "majd a program főmenüjében lévő [Frissés letöltése] menüpont\n"
    "segítségével frissítse a programot!");
const QString kUnpackFailed =
    QStringLiteral("Nem tudom kicsomagolni a frissítő anyagot, a frissítés nem lehetséges!");
const QString kAutomaticQuestion = QStringLiteral(
    "Figyelem, a programnak egy új verzióját töltöttem le az internetről!\n"
    "A frissítést telepíteni szeretném!\n"
    "Ha a frissítő program ablaka megjelenik a képernyőn, \n"
    "de a Örvényes program automatikusan nem záródik be,\n"
    "akkor zárja be Ön a Örvényes programot, mert a programfájlokat felül kell írni!\n"
    "Ha a frissítés befejeződött, ismét elindíthatja a programot és dolgozhat!\n"
    "Elindíthatom a telepítést?");
const QString kBannerFailed = QStringLiteral("Az internetről a frissítés letöltése nem sikerült!");

QByteArray InfoFile(const QString& version, int silent = 0) {
    return QStringLiteral("[upgrade]\nver=%1\n[silent]\nsilent=%2\n")
        .arg(version)
        .arg(silent)
        .toUtf8();
}

class RecordingProgress : public UpdateProgress {
  public:
    void show(const QString& text, int value) override {
        shown << QStringLiteral("%1|%2").arg(text).arg(value);
        open = true;
    }
    void close() override { open = false; }
    QStringList shown;
    bool open = false;
};

QString SignTool() {
    return QStringLiteral(ORVENYES_BINARY_DIR "/tools/sign/orvenyes-sign");
}

}  // namespace

class ProgramUpdateTest : public TestBase {
    Q_OBJECT

  private:
    QTemporaryDir fixtures_;
    TestCertificates certificates_;
    QSslConfiguration plainTrust_;
    HttpsServer server_;
    std::unique_ptr<AppContext> context_;

    QString fixture(const QString& name) const { return fixtures_.filePath(name); }

    // Packs the files (name → contents) with the archiver; extra arguments
    // give the names as stored (for entries that would leave the folder).
    bool pack(const QString& archive, const QHash<QString, QByteArray>& files,
              const QStringList& storedNames = {}, const QString& from = {}) {
        const QString folder = fixture(archive + QStringLiteral(".src"));
        for (auto it = files.begin(); it != files.end(); ++it)
            if (!WriteAll(folder + u'/' + it.key(), it.value())) return false;
        QString error;
        QStringList arguments{QStringLiteral("a"), fixture(archive)};
        if (storedNames.isEmpty())
            arguments << QStringLiteral("-r") << files.keys();
        else
            arguments << QStringLiteral("-jf") << storedNames;
        const bool ok = Run(QStringLiteral("arj"), arguments,
                            from.isEmpty() ? folder : folder + u'/' + from, &error);
        if (!ok) qWarning() << error;
        return ok;
    }
    bool sign(const QString& archive, const QString& key, const QString& signature = {}) {
        QString error;
        QStringList arguments{fixture(key), fixture(archive)};
        if (!signature.isEmpty()) arguments << fixture(signature);
        const bool ok = Run(SignTool(), arguments, {}, &error);
        if (!ok) qWarning() << error;
        return ok;
    }

    AppContext& ctx() { return *context_; }
    const ProgramPaths& paths() { return context_->paths(); }

    void serveArchive(const QString& archive, const QString& signature) {
        server_.serve(kArchivePath, ReadAll(fixture(archive)));
        if (!signature.isEmpty())
            server_.serve(kArchivePath + QStringLiteral(".sig"), ReadAll(fixture(signature)));
    }
    void serveBanner(const QString& signature = QStringLiteral("banner.arj.sig")) {
        server_.serve(kBannerPath, ReadAll(fixture(QStringLiteral("banner.arj"))));
        server_.serve(kBannerPath + QStringLiteral(".sig"), ReadAll(fixture(signature)));
    }
    void installed(const QString& version) {
        QVERIFY(WriteAll(paths().installedUpdateInfo(), InfoFile(version)));
    }
    QString marker() { return paths().upgradeFolder() + QStringLiteral("/setup-ran.txt"); }

    ProgramUpdate::Result run(UpdateMode mode, RecordingProgress* record = nullptr) {
        RecordingProgress progress;
        ProgramUpdate update(ctx(), record != nullptr ? *record : progress);
        return update.run(mode);
    }

  protected:
    void setUp() override {
        Settings settings;
        settings.updateServer = server_.address().toString();
        context_ = std::make_unique<AppContext>(ProgramPaths(folder().path()), settings, prompter(),
                                                clock());
        // Archives of this test class are signed with the test key.
        QFile::remove(context_->paths().releasePublicKey());
        QVERIFY(QFile::copy(fixture(QStringLiteral("test-public.pem")),
                            context_->paths().releasePublicKey()));
        server_.requests.clear();
        server_.serveWhole();
        server_.serve(kInfoPath, InfoFile(QStringLiteral("101")));
        serveArchive(QStringLiteral("update.arj"), QStringLiteral("update.arj.sig"));
        serveBanner();
    }
    void tearDown() override { context_.reset(); }

  private slots:
    void initTestCase() {
        QVERIFY(fixtures_.isValid());
        QString error;
        QVERIFY2(certificates_.make(fixtures_.path(), &error), qPrintable(error));
        QVERIFY(server_.start(certificates_));
        plainTrust_ = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = plainTrust_;
        trusting.addCaCertificates(QSslCertificate::fromPath(certificates_.caCertificate));
        QSslConfiguration::setDefaultConfiguration(trusting);

        for (const QString& key : {QStringLiteral("test"), QStringLiteral("other")}) {
            QVERIFY(Run("openssl", {"genpkey", "-algorithm", "ed25519", "-out",
                                    fixture(key + "-private.pem")}));
            QVERIFY(Run("openssl", {"pkey", "-in", fixture(key + "-private.pem"), "-pubout", "-out",
                                    fixture(key + "-public.pem")}));
        }
        const QByteArray setup = "#!/bin/sh\necho telepitve > setup-ran.txt\n";
        QVERIFY(pack("update.arj", {{"setup.sh", setup}, {"program/leiras.txt", "új változat\n"}}));
        QVERIFY(sign("update.arj", "test-private.pem"));
        QVERIFY(sign("update.arj", "other-private.pem", "update.arj.other-sig"));
        QByteArray changed = ReadAll(fixture("update.arj"));
        QVERIFY(WriteAll(fixture("changed.arj"), changed.left(changed.size() - 20)));
        // Entries that would land beside the program folder or anywhere at all.
        QVERIFY(pack("dotdot.arj", {{"setup.sh", setup}, {"kint/setup.sh", setup}},
                     {"setup.sh", "../setup.sh"}, "kint"));
        QVERIFY(sign("dotdot.arj", "test-private.pem"));
        QVERIFY(
            pack("absolute.arj", {{"setup.sh", setup}}, {fixture("absolute.arj.src/setup.sh")}));
        QVERIFY(sign("absolute.arj", "test-private.pem"));
        QVERIFY(pack("nosetup.arj", {{"leiras.txt", "semmi\n"}}));
        QVERIFY(sign("nosetup.arj", "test-private.pem"));
        QVERIFY(pack("banner.arj", {{"kelobanners.htm",
                                     "<html><body><p>Örvényes hírek: új TEÁOR lista</p>"
                                     "</body></html>"}}));
        QVERIFY(sign("banner.arj", "test-private.pem"));
        QVERIFY(sign("banner.arj", "other-private.pem", "banner.arj.other-sig"));
    }
    void cleanupTestCase() { QSslConfiguration::setDefaultConfiguration(plainTrust_); }

    void versionRules_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<qint64>("program");
        QTest::addColumn<QString>("question");
        const QString sure = QStringLiteral("\nBiztos, hogy telepítsem a letöltött anyagot?");
        QTest::newRow("futó újabb")
            << "212" << qint64(213)
            << "A telepítendő anyag verziója kisebb a jelenleg futó verziónál." + sure + "\nv212";
        QTest::newRow("egyforma")
            << "213" << qint64(213)
            << "A telepítendő anyag verziója megegyezik a jelenleg futó verzióval." + sure +
                   "\nv213";
        QTest::newRow("futó régebbi")
            << "1100" << qint64(213)
            << "A telepítendő anyag verziója nagyobb a jelenleg futó verziónál.\n"
               "Telepítsem a letöltött anyagot?\nv1100";
        QTest::newRow("szöveg a szám után")
            << " 213 (javított)" << qint64(213)
            << "A telepítendő anyag verziója megegyezik a jelenleg futó verzióval." + sure +
                   "\nv 213 (javított)";
    }
    void versionRules() {
        QFETCH(QString, server);
        QFETCH(qint64, program);
        QFETCH(QString, question);
        UpdateInfo info;
        info.version = server;
        QCOMPARE(ManualInstallQuestion(program, info), question);
    }

    void versionNumbers() {
        QCOMPARE(ProgramVersionNumber(2, 1, 3), qint64(213));
        QCOMPARE(ProgramVersionNumber(1, 10, 0), qint64(1100));
        QCOMPARE(ProgramVersionNumber(1, 0, 0), ProgramVersionNumber());
        QCOMPARE(LeadingNumber("  12.5x"), 12.5);
        QCOMPARE(LeadingNumber("v12"), 0.0);
        QCOMPARE(LeadingNumber(""), 0.0);
        // At most nine characters of each value count.
        QVERIFY(WriteAll(folder().scratch("info.txt"),
                         "[upgrade]\nver=1234567890123\n[silent]\nsilent=000000000001\n"));
        const UpdateInfo info = UpdateInfo::readFrom(folder().scratch("info.txt"));
        QCOMPARE(info.version, QStringLiteral("123456789"));
        QVERIFY(!info.silent);
    }

    void fileFromToday_data() {
        QTest::addColumn<int>("daysOld");
        QTest::addColumn<bool>("today");
        QTest::newRow("ma") << 0 << true;
        QTest::newRow("tegnap") << 1 << false;
        QTest::newRow("holnapi") << -1 << true;
        QTest::newRow("nincs") << 999 << false;
    }
    void fileFromToday() {
        QFETCH(int, daysOld);
        QFETCH(bool, today);
        const QString path = folder().scratch("nap.txt");
        const QDate day = QDate::currentDate();
        if (daysOld != 999) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(QDateTime(day.addDays(-daysOld), QTime(12, 0)),
                                     QFileDevice::FileModificationTime));
        }
        QCOMPARE(FileFromToday(path, day), today);
    }

    // A newer version is downloaded, verified and unpacked; the setup script
    // runs; the installed-update copy is the server's information file.
    void goodUpdateRunsTheSetupScript_data() {
        QTest::addColumn<bool>("automatic");
        QTest::newRow("induláskor") << true;
        QTest::newRow("menüből") << false;
    }
    void goodUpdateRunsTheSetupScript() {
        QFETCH(bool, automatic);
        installed(QStringLiteral("100"));
        prompter().answer(Msg::Answer::Yes);
        RecordingProgress progress;
        QCOMPARE(run(automatic ? UpdateMode::Automatic : UpdateMode::Manual, &progress),
                 ProgramUpdate::Result::SetupStarted);
        QTRY_VERIFY(QFile::exists(marker()));
        QCOMPARE(ReadAll(paths().installedUpdateInfo()), InfoFile("101"));
        QVERIFY(QFile::exists(paths().upgradeFolder() + "/program/leiras.txt"));
        QCOMPARE(progress.shown, QStringList{"Frissítés letöltése folyamatban...\n"
                                             "ez pár percig is eltarthat!|8"});
        QVERIFY(!progress.open);
        QCOMPARE(prompter().texts(), automatic ? QStringList{kAutomaticQuestion} : QStringList{});
        QCOMPARE(server_.requests,
                 (QStringList{kInfoPath, kArchivePath, kArchivePath + QStringLiteral(".sig")}));
    }

    void versionDecisions_data() {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("installedVersion");
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<bool>("installs");
        QTest::addColumn<QString>("question");
        QTest::newRow("induláskor egyforma") << true << "101"
                                             << "101" << false << "";
        QTest::newRow("induláskor régebbi a szerveren") << true << "102"
                                                        << "101" << false << "";
        QTest::newRow("induláskor nincs telepített példány") << true << ""
                                                             << "101" << true << kAutomaticQuestion;
        QTest::newRow("induláskor újabb a szerveren") << true << "99"
                                                      << "101" << true << kAutomaticQuestion;
        QTest::newRow("menüből egyforma, futó verzió is")
            << false << "100"
            << "100" << false
            << "A telepítendő anyag verziója megegyezik a jelenleg futó verzióval.\n"
               "Biztos, hogy telepítsem a letöltött anyagot?\nv100";
        QTest::newRow("menüből egyforma, futónál újabb")
            << false << "101"
            << "101" << false
            << "A telepítendő anyag verziója nagyobb a jelenleg futó verziónál.\n"
               "Telepítsem a letöltött anyagot?\nv101";
    }
    // Equal and older versions are handled as the rules say; questions keep
    // their default answer here (No for the manual question).
    void versionDecisions() {
        QFETCH(bool, automatic);
        QFETCH(QString, installedVersion);
        QFETCH(QString, serverVersion);
        QFETCH(bool, installs);
        QFETCH(QString, question);
        server_.serve(kInfoPath, InfoFile(serverVersion));
        if (!installedVersion.isEmpty()) installed(installedVersion);
        prompter().answer(Msg::Answer::No);
        QCOMPARE(run(automatic ? UpdateMode::Automatic : UpdateMode::Manual),
                 ProgramUpdate::Result::NothingToDo);
        QCOMPARE(prompter().texts(), question.isEmpty() ? QStringList{} : QStringList{question});
        if (!question.isEmpty() && !automatic) {
            QCOMPARE(prompter().last().title,
                     QStringLiteral("Figyelem! Biztos, hogy telepítsem a letöltött anyagot?"));
            QCOMPARE(prompter().last().defaultAnswer, Msg::Answer::No);
            QCOMPARE(prompter().last().icon, Msg::Icon::Question);
        }
        QCOMPARE(server_.requests.contains(kArchivePath), installs);
        // A declined automatic installation is offered again next time.
        QCOMPARE(QFile::exists(paths().installedUpdateInfo()),
                 !installedVersion.isEmpty() && !installs);
        QVERIFY(!QFile::exists(marker()));
    }

    // The information file fetched today is not fetched again at start-up; the
    // comparison uses the stored one. The menu fetches it anyway.
    void informationFileOncePerDayAtStartUp() {
        installed(QStringLiteral("101"));
        QVERIFY(WriteAll(paths().updateInfoFile(), InfoFile("101")));
        server_.serve(kInfoPath, InfoFile("102"));
        clock().set(QDate::currentDate());
        QCOMPARE(run(UpdateMode::Automatic), ProgramUpdate::Result::NothingToDo);
        QCOMPARE(server_.requests, QStringList{});

        QFile stored(paths().updateInfoFile());
        QVERIFY(stored.open(QIODevice::ReadWrite));
        QVERIFY(stored.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                   QFileDevice::FileModificationTime));
        stored.close();
        prompter().answer(Msg::Answer::No);
        QCOMPARE(run(UpdateMode::Automatic), ProgramUpdate::Result::NothingToDo);
        QCOMPARE(server_.requests.first(), kInfoPath);
        QCOMPARE(prompter().texts(), QStringList{kAutomaticQuestion});
    }

    // Nothing but an archive signed with the shipped key for exactly these
    // bytes, with every entry inside the folder, is unpacked, and its setup
    // program never starts otherwise.
    void refusedArchivesNeverStartTheirSetup_data() {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<QString>("message");
        QTest::newRow("aláíratlan") << "update.arj"
                                    << "" << false << kUnpackFailed;
        QTest::newRow("idegen kulcs") << "update.arj"
                                      << "update.arj.other-sig" << false << kUnpackFailed;
        QTest::newRow("csonka archívum") << "changed.arj"
                                         << "update.arj.sig" << false << kUnpackFailed;
        QTest::newRow("félbeszakadt letöltés") << "update.arj"
                                               << "update.arj.sig" << true << kDownloadFailed;
        QTest::newRow("kilépő bejegyzés ..") << "dotdot.arj"
                                             << "dotdot.arj.sig" << false << kUnpackFailed;
        QTest::newRow("abszolút bejegyzés") << "absolute.arj"
                                            << "absolute.arj.sig" << false << kUnpackFailed;
        QTest::newRow("nincs benne telepítő") << "nosetup.arj"
                                              << "nosetup.arj.sig" << false << kUnpackFailed;
    }
    void refusedArchivesNeverStartTheirSetup() {
        QFETCH(QString, archive);
        QFETCH(QString, signature);
        QFETCH(bool, cutShort);
        QFETCH(QString, message);
        server_.remove(kArchivePath + QStringLiteral(".sig"));
        serveArchive(archive, signature);
        if (cutShort) server_.serveCutShort(kArchivePath);
        // A setup program left from an earlier update is not taken for this one's.
        QVERIFY(WriteAll(paths().setupProgram(), "echo regi > setup-ran.txt\n"));
        QCOMPARE(run(UpdateMode::Manual), ProgramUpdate::Result::Failed);
        QCOMPARE(prompter().texts(), QStringList{message});
        QCOMPARE(prompter().last().icon, Msg::Icon::Information);
        QCOMPARE(prompter().last().title, QString());
        QVERIFY(!QFile::exists(paths().installedUpdateInfo()));
        QVERIFY(!QFile::exists(folder().path() + "/setup.sh"));
        QVERIFY(!QFile::exists(folder().scratch("setup.sh")));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marker()));
    }

    void failuresAndTheSilentSwitch_data() {
        QTest::addColumn<bool>("infoMissing");
        QTest::addColumn<int>("silent");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("információs fájl nincs") << true << 0 << QStringList{kDownloadFailed};
        QTest::newRow("archívum nincs") << false << 0 << QStringList{kDownloadFailed};
        QTest::newRow("archívum nincs, csendes") << false << 1 << QStringList{};
    }
    void failuresAndTheSilentSwitch() {
        QFETCH(bool, infoMissing);
        QFETCH(int, silent);
        QFETCH(QStringList, messages);
        if (infoMissing)
            server_.remove(kInfoPath);
        else
            server_.serve(kInfoPath, InfoFile("101", silent));
        server_.remove(kArchivePath);
        QCOMPARE(run(UpdateMode::Manual), ProgramUpdate::Result::Failed);
        QCOMPARE(prompter().texts(), messages);
    }

    // A server nobody answers on gives the message once.
    void unreachableServerGivesOneMessage() {
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        Settings settings;
        settings.updateServer = QStringLiteral("https://127.0.0.1:%1").arg(port);
        AppContext elsewhere(ProgramPaths(folder().path()), settings, prompter(), clock());
        RecordingProgress progress;
        ProgramUpdate update(elsewhere, progress);
        QCOMPARE(update.run(UpdateMode::Manual), ProgramUpdate::Result::Failed);
        QCOMPARE(prompter().texts(), QStringList{kDownloadFailed});
    }

    // Certificate checks stay on: a server the program does not trust is not
    // downloaded from.
    void untrustedServerIsRefused() {
        const QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        QSslConfiguration::setDefaultConfiguration(plainTrust_);
        const QString target = folder().scratch("info.txt");
        const bool downloaded = WebDownload(server_.address().toString() + kInfoPath, target);
        QSslConfiguration::setDefaultConfiguration(trusting);
        QVERIFY(!downloaded);
        QVERIFY(!QFile::exists(target));
        QVERIFY(WebDownload(server_.address().toString() + kInfoPath, target));
        QCOMPARE(ReadAll(target), InfoFile("101"));
    }

    void declinedAutomaticInstallIsOfferedAgain() {
        installed(QStringLiteral("100"));
        prompter().answer(Msg::Answer::No);
        QCOMPARE(run(UpdateMode::Automatic), ProgramUpdate::Result::NothingToDo);
        QCOMPARE(prompter().texts(), QStringList{kAutomaticQuestion});
        QVERIFY(!QFile::exists(paths().installedUpdateInfo()));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marker()));
    }

    // A manual run while the stop mark exists may turn the automatic checks
    // back on; the administrator installs whatever version the server has.
    void manualRunMayLiftTheStopMark_data() {
        QTest::addColumn<bool>("lift");
        QTest::newRow("igen") << true;
        QTest::newRow("nem") << false;
    }
    void manualRunMayLiftTheStopMark() {
        QFETCH(bool, lift);
        ctx().administrator = true;
        installed(QStringLiteral("101"));
        QVERIFY(IniFile(paths().downloadStopMark()).write("STOPDATE", "2013.01.15", "x"));
        prompter().answer(lift ? Msg::Answer::Yes : Msg::Answer::No);
        QCOMPARE(run(UpdateMode::Manual), ProgramUpdate::Result::SetupStarted);
        QCOMPARE(prompter().texts(),
                 QStringList{"Akarja,hogy ezután a program induláskor automatikusan ellenőrízze, "
                             "hogy van-e új frissítés?"});
        QCOMPARE(QFile::exists(paths().downloadStopMark()), !lift);
        QTRY_VERIFY(QFile::exists(marker()));
    }

    void archiveEntriesMustStayInside_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("sima") << "setup.sh" << false;
        QTest::newRow("mappában") << "program/leiras.txt" << false;
        QTest::newRow("pontok a névben") << "a..b/c" << false;
        QTest::newRow("szülő") << "../setup.sh" << true;
        QTest::newRow("szülő belül") << "a/../../b" << true;
        QTest::newRow("abszolút") << "/etc/passwd" << true;
        QTest::newRow("windowsos szülő") << "a\\..\\..\\b" << true;
        QTest::newRow("meghajtó") << "C:\\Windows\\x.dll" << true;
    }
    void archiveEntriesMustStayInside() {
        QFETCH(QString, name);
        QFETCH(bool, leaves);
        QCOMPARE(EntryLeavesTarget(name), leaves);
    }

    void arjExtractUnpacksIntoTheTarget() {
        const QString target = folder().scratch("cel");
        QVERIFY(WriteAll(target + "/setup.sh", "regi"));
        QVERIFY(ArjExtract(fixture("update.arj"), target));
        QCOMPARE(ReadAll(target + "/setup.sh"),
                 QByteArray("#!/bin/sh\necho telepitve > setup-ran.txt\n"));
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"program", "setup.sh"}));
        QVERIFY(ArjExtract(folder().scratch("nincs.arj"), target));
        QVERIFY(!ArjExtract(fixture("dotdot.arj"), folder().scratch("cel2")));
        QVERIFY(!QFile::exists(folder().scratch("setup.sh")));
        QStringList names;
        QVERIFY(ArjEntryNames(fixture("dotdot.arj"), names));
        QVERIFY(names.contains("../setup.sh"));
    }

    void signaturesOfTheTool() {
        QVERIFY(SignatureValid(fixture("update.arj"), fixture("update.arj.sig"),
                               fixture("test-public.pem")));
        QVERIFY(!SignatureValid(fixture("update.arj"), fixture("update.arj.sig"),
                                fixture("other-public.pem")));
        QVERIFY(!SignatureValid(fixture("changed.arj"), fixture("update.arj.sig"),
                                fixture("test-public.pem")));
        // A private key where the public one belongs, or none at all.
        QVERIFY(!SignatureValid(fixture("update.arj"), fixture("update.arj.sig"),
                                fixture("test-private.pem")));
        QVERIFY(!SignatureValid(fixture("update.arj"), fixture("update.arj.sig"),
                                folder().scratch("nincs.pem")));
        // The release key ships in the program folder.
        QVERIFY(QFile::exists(TestProgramFolder::builtProgramFolder() + "/orvenyes-release.pem"));
    }

    // The main window: the automatic check at the first activation refreshes
    // the banner page once a day and shows it in the banner pane.
    void bannerIsRefreshedAndShown() {
        clock().set(QDate::currentDate());
        installed(QStringLiteral("101"));
        frmFOFORM window(ctx());
        MainWindowUpdate update(ctx(), window);
        int ended = 0;
        update.endProgram = [&] { ++ended; };
        window.loginSucceeded();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.bannerBrowser()->toPlainText().contains("Örvényes hírek"));
        QCOMPARE(server_.requests, (QStringList{kBannerPath, kBannerPath + ".sig", kInfoPath}));
        QVERIFY(prompter().shown.isEmpty());
        QVERIFY(!ctx().menuBusy);

        // After a command the page is shown again without another download.
        server_.requests.clear();
        window.flows().windows().registerBrowser = [](const QString&) {};
        window.flows().openRegister(true);
        QVERIFY(window.bannerPane()->isVisible());
        QVERIFY(window.bannerBrowser()->toPlainText().contains("Örvényes hírek"));
        QCOMPARE(server_.requests, QStringList{});
        QCOMPARE(ended, 0);
    }

    void wronglySignedBannerIsNotUnpacked() {
        serveBanner(QStringLiteral("banner.arj.other-sig"));
        frmFOFORM window(ctx());
        MainWindowUpdate update(ctx(), window);
        window.bannerRefresh();
        QCOMPARE(prompter().texts(), QStringList{kBannerFailed});
        QVERIFY(!QFile::exists(paths().bannerPage()));
        QVERIFY(window.bannerBrowser()->toPlainText().isEmpty());

        // The pane is refreshed after every command: the failed download is not
        // tried, nor reported, again the same day, but on the next one.
        server_.requests.clear();
        window.bannerRefresh();
        QCOMPARE(server_.requests, QStringList{});
        QCOMPARE(prompter().texts(), QStringList{kBannerFailed});
        clock().set(clock().today().addDays(1));
        window.bannerRefresh();
        QCOMPARE(server_.requests.value(0), kBannerPath);
        QCOMPARE(prompter().texts(), (QStringList{kBannerFailed, kBannerFailed}));
    }

    // "Frissítés letöltése" runs the manual check under the command frame; the
    // setup started ends the program.
    void menuEntryRunsTheManualCheck() {
        installed(QStringLiteral("100"));
        frmFOFORM window(ctx());
        MainWindowUpdate update(ctx(), window);
        int ended = 0;
        update.endProgram = [&] {
            ++ended;
            QVERIFY(ctx().menuBusy);
        };
        QAction* entry = window.menuEntry("mnuFrissites");
        QVERIFY(entry->isEnabled());
        QCOMPARE(entry->text(), QStringLiteral("&Frissítés letöltése"));
        ctx().menuBusy = true;
        entry->trigger();
        QCOMPARE(server_.requests, QStringList{});
        ctx().menuBusy = false;
        entry->trigger();
        QCOMPARE(ended, 1);
        QVERIFY(!ctx().menuBusy);
        QTRY_VERIFY(QFile::exists(marker()));
        QVERIFY(prompter().shown.isEmpty());
    }

    // "Letöltés stop" on 15 January 2013 writes 2013.01.15; the next start
    // runs no automatic check and fetches nothing.
    void downloadStopKeepsTheNextStartQuiet() {
        clock().set(QDate(2013, 1, 15));
        ctx().administrator = true;
        {
            frmFOFORM window(ctx());
            MainWindowUpdate update(ctx(), window);
            window.loginSucceeded();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            ctx().menuBusy = true;
            window.menuEntry("mnuLetoltesStop")->trigger();
            QVERIFY(!QFile::exists(paths().downloadStopMark()));
            ctx().menuBusy = false;
            window.menuEntry("mnuLetoltesStop")->trigger();
        }
        QCOMPARE(IniFile(paths().downloadStopMark()).read("STOPDATE", "2013.01.15"),
                 QStringLiteral("download stopped"));

        ctx().administrator = false;
        server_.requests.clear();
        frmFOFORM window(ctx());
        MainWindowUpdate update(ctx(), window);
        window.loginSucceeded();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(100);
        QCOMPARE(server_.requests, QStringList{});
        QVERIFY(prompter().shown.isEmpty());
    }
};

QTEST_MAIN(ProgramUpdateTest)
#include "tst_program_update.moc"
