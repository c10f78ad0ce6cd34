// The program update against a real HTTPS server on 127.0.0.1: the version
// rules, a good update that starts its setup script, servers that try to slip
// something past it (in the clear, trickling, oversized, older, tampered, with
// entries leaving the folder), each refused with its own message while the
// user works on, the stop button, failures and their one message, the banner
// page and "Letöltés stop".
#include "UpdateTestServer.h"
#include "app/frmFOFORM.h"
#include "common/TestBase.h"
#include "core/IniFile.h"
#include "update/ArchiveManifest.h"
#include "update/ArjExtract.h"
#include "update/FileFromToday.h"
#include "update/MainWindowUpdate.h"
#include "update/ProgramUpdate.h"
#include "update/UpdateProgress.h"
#include "update/UpdateVersions.h"
#include "update/WebDownload.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace UpdateTest;

namespace {

const QString kInfoPath = QStringLiteral("/marketing/upgrinfo/orvenyes/upgrinfo.txt");
const QString kArchivePath = QStringLiteral("/marketing/upgrinfo/orvenyes/upgrweb.arj");
const QString kSignaturePath = kArchivePath + QStringLiteral(".sig");
const QString kBannerPath = QStringLiteral("/marketing/banners/kelobanners.arj");

// Expected texts are compared verbatim with what the prompter records, so any change to the
// program's wording must be made here as well. This one is the general download failure: the rows
// for a cut-short archive, an endless information file, a missing file and an unreachable server
// all expect it.
const QString kDownloadFailed = QStringLiteral(
    "Az internetről a program frissítésének letöltése nem sikerült!\n"
    "Kérjük, hogy kapcsolódjon az internetre,\n"
    "majd a program főmenüjében lévő [Frissés letöltése] menüpont\n"
    "segítségével frissítse a programot!");
// Expected when a properly signed archive has no setup program in it, as nosetup.arj shows; a
// download that was cut short gets kDownloadFailed instead.
const QString kUnpackFailed =
    QStringLiteral("Nem tudom kicsomagolni a frissítő anyagot, a frissítés nem lehetséges!");
// One message covers a missing, foreign, wrongly named or unparsable signature. It also covers an
// archive whose length or hash differs from the signed one.
const QString kNotAsSigned = QStringLiteral(
    "A letöltött frissítő anyag aláírása hiányzik vagy nem érvényes, ezért a frissítést nem "
    "telepítem!");
// Expected for the dotdot.arj and absolute.arj rows, whose archives are properly signed but hold
// entries aimed outside the upgrade folder.
const QString kLeavesFolder = QStringLiteral(
    "A frissítő anyag a frissítés mappáján kívülre írna fájlokat, ezért a frissítést nem "
    "telepítem!");
// The 64 KB in the text matches updateMaxBytes in testSettings (64 * 1024). Changing that limit
// means changing this string, and also big.arj, which must stay above it.
const QString kTooLarge = QStringLiteral(
    "A frissítő anyag nagyobb a megengedett 64 KB-nál, ezért a letöltést megszakítottam!\n"
    "A határt a CEGNET.INI UpdateMaxMB beállítása adja meg.");
// Asked only in automatic mode and only after the archive has been fetched: every row that
// installs has the archive in its requests. In manual mode a newer version installs without this
// question.
const QString kAutomaticQuestion = QStringLiteral(
    "Figyelem, a programnak egy új verzióját töltöttem le az internetről!\n"
    "A frissítést telepíteni szeretném!\n"
    "Ha a frissítő program ablaka megjelenik a képernyőn, \n"
    "de a Örvényes program automatikusan nem záródik be,\n"
    "akkor zárja be Ön a Örvényes programot, mert a programfájlokat felül kell írni!\n"
    "Ha a frissítés befejeződött, ismét elindíthatja a programot és dolgozhat!\n"
    "Elindíthatom a telepítést?");
// Shown when the banner archive or its signature fails. The wrongly signed banner test expects it
// once per day, not once per refresh.
const QString kBannerFailed = QStringLiteral("Az internetről a frissítés letöltése nem sikerült!");
// RecordingProgress stores this text joined to its value with '|', so the good update expects
// exactly one entry, kProgressText + "|8".
const QString kProgressText =
    QStringLiteral("Frissítés letöltése folyamatban...\nez pár percig is eltarthat!");

// The address is the configured one as written. The http row passes httpAddress(), which matches
// what arrange puts into updateServer.
QString InsecureMessage(const QString& address) {
    return QStringLiteral(
               "A frissítés kiszolgálójának címe nem https:// kezdetű: %1\n"
               "Titkosítatlan kapcsolaton a program nem tölt le frissítést. Írjon https:// címet "
               "a CEGNET.INI UpdateServer beállításába!")
        .arg(address);
}

// The hostile-server rows use 2 seconds because arrange lowers updateDeadlineSeconds to 2 for the
// two trickling kinds.
QString TimedOutMessage(int seconds) {
    return QStringLiteral(
               "A frissítés letöltése %1 másodperc alatt sem fejeződött be, ezért "
               "megszakítottam!\nA határt a CEGNET.INI UpdateDeadline beállítása adja meg.")
        .arg(seconds);
}

// The running program is version 1.0.0, that is 100.
QString LowerMessage(const QString& offered) {
    // The offered version is the signed one, not the information file's. The "older" row serves
    // ver=999 but signs 99, and expects v99.
    return QStringLiteral(
               "A frissítő anyag aláírt verziója (v%1) kisebb a jelenleg futó verziónál (v100), "
               "ezért a frissítést nem telepítem!")
        .arg(offered);
}

// The same bytes serve two purposes: they are what the server sends, and they are compared byte
// for byte with the installed-update copy. InfoFile("101") gives
// "[upgrade]\nver=101\n[silent]\nsilent=0\n", which is 36 bytes.
QByteArray InfoFile(const QString& version, int silent = 0) {
    return QStringLiteral("[upgrade]\nver=%1\n[silent]\nsilent=%2\n")
        .arg(version)
        .arg(silent)
        .toUtf8();
}

// Records each call to show as "text|value" instead of drawing a window, so tests can check what
// would have been shown and whether it was closed again.
class RecordingProgress : public UpdateProgress {
  public:
    // Keeps the latest stop callback, which a test could call to stop the download the way a stop
    // button would.
    void show(const QString& text, int value, std::function<void()> stopIt) override {
        shown << QStringLiteral("%1|%2").arg(text).arg(value);
        open = true;
        stop = std::move(stopIt);
    }
    // Closing clears only the open flag; shown keeps the whole history.
    // goodUpdateRunsTheSetupScript checks both after the run.
    void close() override { open = false; }
    QStringList shown;
    bool open = false;
    std::function<void()> stop;
};

// The tool is copied from here into the fixtures in initTestCase; signTool() returns that copy.
QString BuiltSignTool() {
    return QStringLiteral(ORVENYES_BINARY_DIR "/tools/sign/orvenyes-sign");
}

// Hidden entries are included and "." and ".." left out. An empty list therefore really means
// nothing was left behind, including partial or temporary download files.
QStringList Contents(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

// Uses a single HTTPS server, certificate authority, key pair set and archive set for all slots.
// The program's context is rebuilt in setUp, and the server is reset to serve a good signed update
// in one piece.
class ProgramUpdateTest : public TestBase {
    Q_OBJECT

  private:
    // Holds the certificates, both key pairs, the sign tool copy, the archives with their .src
    // folders, and the cached signatures. These live until the test case ends.
    QTemporaryDir fixtures_;
    TestCertificates certificates_;
    // The process-wide TLS configuration from before the test authority was added. It is restored
    // in cleanupTestCase and briefly put back by onlyTrustedHttpsIsDownloaded to prove that
    // untrusted servers are refused.
    QSslConfiguration plainTrust_;
    // Served paths, delivery modes and the request log survive between slots. That is why setUp
    // clears requests, calls serveWhole and serves the default files again.
    HttpsServer server_;
    // Replaced whole by useSettings. Flags set through ctx() before a later useSettings call are
    // therefore lost with the old context.
    std::unique_ptr<AppContext> context_;

    QString fixture(const QString& name) const { return fixtures_.filePath(name); }
    // A copy taken at the start, so that a build relinking the tool meanwhile
    // cannot pull it from under the tests.
    QString signTool() const { return fixture(QStringLiteral("orvenyes-sign")); }

    // Packs the files (name → contents) with the archiver; extra arguments
    // give the names as stored (for entries that would leave the folder).
    bool pack(const QString& archive, const QHash<QString, QByteArray>& files,
              const QStringList& storedNames = {}, const QString& from = {}) {
        // Each archive gets its own "<archive>.src" folder in the fixtures. WriteAll creates
        // subfolders, so keys such as "program/leiras.txt" land in nested folders.
        const QString folder = fixture(archive + QStringLiteral(".src"));
        for (auto it = files.begin(); it != files.end(); ++it)
            if (!WriteAll(folder + u'/' + it.key(), it.value())) return false;
        QString error;
        // Without storedNames the map's keys are packed recursively, relative to the .src folder.
        // With storedNames those names are passed in their place, and the map only supplies the
        // files on disk that they refer to.
        QStringList arguments{QStringLiteral("a"), fixture(archive)};
        if (storedNames.isEmpty())
            arguments << QStringLiteral("-r") << files.keys();
        else
            arguments << QStringLiteral("-jf") << storedNames;
        // The archiver runs in the .src folder, or in its "from" subfolder. For dotdot.arj it runs
        // in "kint", so "../setup.sh" refers to the setup.sh at the top of dotdot.arj.src.
        const bool ok = Run(QStringLiteral("arj"), arguments,
                            from.isEmpty() ? folder : folder + u'/' + from, &error);
        // The archiver's merged output is printed only here; the caller's QVERIFY reports just the
        // false result.
        if (!ok) qWarning() << error;
        return ok;
    }

    // The signature file of an archive published as name, signed as version
    // with the key, made with the maker's tool when first asked for.
    QString signature(const QString& archive, const QString& version,
                      const QString& key = QStringLiteral("test"),
                      const QString& name = QStringLiteral("upgrweb.arj")) {
        // The cache name records every input to the signature. For example, banner.arj with no
        // version and key test becomes "banner.arj.-.test.kelobanners.arj.sig". The name returned
        // is relative to the fixtures folder, so callers wrap it in fixture().
        QString file = QStringLiteral("%1.%2.%3.%4.sig")
                           .arg(archive, version.isEmpty() ? "-" : version, key, name);
        // Each combination of archive, version, key and published name is signed only once per
        // test case and then reused by later slots.
        if (QFile::exists(fixture(file))) return file;
        QStringList arguments{QStringLiteral("--name"), name};
        // The version option is left out when the version is empty, which is how the banner
        // archive is signed.
        if (!version.isEmpty()) arguments << QStringLiteral("--version") << version;
        arguments << fixture(key + QStringLiteral("-private.pem")) << fixture(archive)
                  << fixture(file);
        QString error;
        // A failing tool run is recorded as a test failure carrying the tool's output.
        if (!Run(signTool(), arguments, {}, &error))
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return file;
    }

    AppContext& ctx() { return *context_; }
    const ProgramPaths& paths() { return context_->paths(); }

    // Points the update at the local server and sets a 64 KB size limit and a 20-second deadline.
    // Both values match the expected message texts and the limits used by the download helper.
    Settings testSettings() const {
        Settings settings;
        settings.updateServer = server_.address().toString();
        settings.updateMaxBytes = 64 * 1024;
        settings.updateDeadlineSeconds = 20;
        return settings;
    }
    // Builds a new context over the test folder with the shared prompter and clock, so settings
    // take effect only through a fresh context.
    void useSettings(const Settings& settings) {
        context_ = std::make_unique<AppContext>(ProgramPaths(folder().path()), settings, prompter(),
                                                clock());
    }
    // Uses the same port as the TLS server, but the program must refuse the address before
    // connecting. That is why the http row expects no requests at all.
    QString httpAddress() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }

    // Serves the archive together with a signature that names it upgrweb.arj, the name the update
    // fetches it under.
    void serveUpdate(const QString& archive, const QString& version,
                     const QString& key = QStringLiteral("test")) {
        server_.serve(kArchivePath, ReadAll(fixture(archive)));
        server_.serve(kSignaturePath, ReadAll(fixture(signature(archive, version, key))));
    }
    // The banner is signed without a version and under the name kelobanners.arj, the file name it
    // is published as.
    void serveBanner(const QString& key = QStringLiteral("test")) {
        server_.serve(kBannerPath, ReadAll(fixture(QStringLiteral("banner.arj"))));
        server_.serve(kBannerPath + QStringLiteral(".sig"),
                      ReadAll(fixture(signature(QStringLiteral("banner.arj"), QString(), key,
                                                QStringLiteral("kelobanners.arj")))));
    }
    // Writes the installed-update copy. Tests that leave it out check the case where no update has
    // been installed yet.
    void installed(const QString& version) {
        QVERIFY(WriteAll(paths().installedUpdateInfo(), InfoFile(version)));
    }
    // The setup scripts write setup-ran.txt relative to their working directory. Finding it in the
    // upgrade folder proves that a setup program ran there.
    QString marker() { return paths().upgradeFolder() + QStringLiteral("/setup-ran.txt"); }
    // A process started now the way the update starts a setup program, to
    // wait on where a test shows that no setup ran: once its mark is there, a
    // setup started before it would have left its own. Returns its mark.
    QString startProbe() {
        // The probe works in a scratch folder of its own, so its mark can never be mistaken for
        // the setup marker.
        const QString dir = folder().scratch(QStringLiteral("probe"));
        const QString mark = dir + QStringLiteral("/probe-ran.txt");
        // Started detached with a null standard input, the same way a setup program would be
        // launched. Waiting for its mark then gives any earlier setup time to leave its own mark.
        QProcess probe;
        probe.setWorkingDirectory(dir);
        probe.setProgram(QStringLiteral("/bin/sh"));
        probe.setArguments({QStringLiteral("-c"), QStringLiteral("echo kesz > probe-ran.txt")});
        probe.setStandardInputFile(QProcess::nullDevice());
        // Returns an empty string if the folder cannot be made, if a mark is already there, or if
        // the shell does not start. Every caller verifies that the result is non-empty before
        // waiting on it.
        return QDir().mkpath(dir) && !QFile::exists(mark) && probe.startDetached() ? mark
                                                                                   : QString();
    }

    // Runs the check to its end, as a test of its own would wait for it.
    ProgramUpdate::Result run(UpdateMode mode, RecordingProgress* record = nullptr) {
        // A local recorder is used when the caller does not want to inspect the progress.
        RecordingProgress progress;
        ProgramUpdate update(ctx(), record != nullptr ? *record : progress);
        std::optional<ProgramUpdate::Result> result;
        // The lambda captures by reference and uses the update as its context object, so the
        // connection goes away with the update at the end of this function.
        connect(&update, &ProgramUpdate::finished, &update,
                [&](ProgramUpdate::Result ended) { result = ended; });
        update.start(mode);
        // A run that never finishes is reported as a failure after 30 seconds and returns Failed,
        // so the comparison that follows fails too.
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 30000))
            QTest::qFail("a frissítés nem ért véget", __FILE__, __LINE__);
        return result.value_or(ProgramUpdate::Result::Failed);
    }

    // Uses the same 64 KB limit and 20-second deadline as testSettings, but through WebDownload
    // alone, without the update flow around it.
    DownloadOutcome download(const QUrl& url, const QString& path) {
        WebDownload download(url, path, {64 * 1024, std::chrono::seconds(20)});
        std::optional<DownloadOutcome> outcome;
        download.start([&](DownloadOutcome ended) { outcome = ended; });
        if (!QTest::qWaitFor([&] { return outcome.has_value(); }, 30000))
            QTest::qFail("a letöltés nem ért véget", __FILE__, __LINE__);
        return outcome.value_or(DownloadOutcome::Failed);
    }

    // What a server of the hostile-servers table does.
    void arrange(const QString& kind) {
        // Settings are applied first because useSettings replaces the context. The server
        // arrangements after it do not depend on the context.
        Settings settings = testSettings();
        if (kind == "http") settings.updateServer = httpAddress();
        // At trickleMs of 700 the 36-byte information file would take about 25 seconds, so a
        // 2-second deadline is certain to run out first.
        if (kind == "slowInfo" || kind == "slowArchive") settings.updateDeadlineSeconds = 2;
        useSettings(settings);
        if (kind == "slowInfo") server_.deliver(kInfoPath, HttpsServer::Delivery::Trickle);
        if (kind == "slowArchive") server_.deliver(kArchivePath, HttpsServer::Delivery::Trickle);
        if (kind == "endlessInfo")
            server_.deliver(kInfoPath, HttpsServer::Delivery::EndlessUnannounced);
        // The header announces 2 GB against the 64 KB limit, so the row expects the size message.
        if (kind == "announced") server_.deliver(kArchivePath, HttpsServer::Delivery::Endless);
        // No length is announced, and the row expects the signature message rather than the size
        // one, with all three paths requested.
        if (kind == "endlessArchive")
            server_.deliver(kArchivePath, HttpsServer::Delivery::EndlessUnannounced);
        // The signed manifest itself states a size above 64 KB, so the update is refused after the
        // signature alone and the archive is never requested.
        if (kind == "bigSigned") serveUpdate("big.arj", "101");
        // The information file claims 999 but the signature says 99. The row expects the refusal
        // naming v99 before any archive request.
        if (kind == "older") {
            server_.serve(kInfoPath, InfoFile("999"));
            serveUpdate("update.arj", "99");
        }
        // With the signature path removed, the server answers 404 for it.
        if (kind == "unsigned") server_.remove(kSignaturePath);
        // Signed with the "other" key, which setUp does not install as the release key.
        if (kind == "foreign") serveUpdate("update.arj", "101", "other");
        // A correctly keyed signature of the right archive, but made out for the name
        // kelobanners.arj instead of upgrweb.arj.
        if (kind == "otherName")
            server_.serve(
                kSignaturePath,
                ReadAll(fixture(signature("update.arj", "101", "test", "kelobanners.arj"))));
        // changed.arj has the same length as update.arj with one bit flipped, so only the hash
        // check can catch it.
        if (kind == "tampered") server_.serve(kArchivePath, ReadAll(fixture("changed.arj")));
        // The archive carries 100 extra bytes beyond the signed size.
        if (kind == "longer")
            server_.serve(kArchivePath, ReadAll(fixture("update.arj")) + QByteArray(100, 'x'));
        // Both archives are properly signed, so only the check on entry paths stands in the way.
        if (kind == "dotdot") serveUpdate("dotdot.arj", "101");
        if (kind == "absolute") serveUpdate("absolute.arj", "101");
    }

  protected:
    // Each slot starts with the test release key, a fresh request log, whole deliveries, an
    // information file offering 101, a good update signed as 101 and a signed banner.
    void setUp() override {
        useSettings(testSettings());
        // Archives of this test class are signed with the test key.
        QFile::remove(context_->paths().releasePublicKey());
        // QFile::copy does not overwrite an existing file, which is why the key is removed just
        // before copying.
        QVERIFY(QFile::copy(fixture(QStringLiteral("test-public.pem")),
                            context_->paths().releasePublicKey()));
        server_.requests.clear();
        server_.serveWhole();
        server_.serve(kInfoPath, InfoFile(QStringLiteral("101")));
        serveUpdate(QStringLiteral("update.arj"), QStringLiteral("101"));
        serveBanner();
    }
    void tearDown() override {
        // The context goes first. tearDown then waits until the server has no open connection
        // left.
        context_.reset();
        // No download of a test may go on into the next one.
        QTRY_COMPARE(server_.openConnections(), 0);
    }

  private slots:
    // The certificates come first, the server needs them, and the trust setting needs the server's
    // authority. The keys must exist before any archive is signed; signatures themselves are made
    // lazily by signature().
    void initTestCase() {
        QVERIFY(fixtures_.isValid());
        QVERIFY(QFile::copy(BuiltSignTool(), signTool()));
        QString error;
        QVERIFY2(certificates_.make(fixtures_.path(), &error), qPrintable(error));
        QVERIFY(server_.start(certificates_));
        // Saved before the test authority is added, so it can be restored later. Sockets created
        // afterwards get the trusting configuration, while the program's own certificate checks
        // stay as they are.
        plainTrust_ = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = plainTrust_;
        trusting.addCaCertificates(QSslCertificate::fromPath(certificates_.caCertificate));
        QSslConfiguration::setDefaultConfiguration(trusting);

        // Two Ed25519 key pairs. "test" is installed as the release key in setUp; "other" signs
        // the foreign and wrongly signed cases.
        for (const QString& key : {QStringLiteral("test"), QStringLiteral("other")}) {
            QVERIFY(Run("openssl", {"genpkey", "-algorithm", "ed25519", "-out",
                                    fixture(key + "-private.pem")}));
            QVERIFY(Run("openssl", {"pkey", "-in", fixture(key + "-private.pem"), "-pubout", "-out",
                                    fixture(key + "-public.pem")}));
        }
        // Writes its marker relative to the working directory it is started in. That is how tests
        // tell where, and whether, it ran.
        const QByteArray setup = "#!/bin/sh\necho telepitve > setup-ran.txt\n";
        QVERIFY(pack("update.arj", {{"setup.sh", setup}, {"program/leiras.txt", "új változat\n"}}));
        QByteArray changed = ReadAll(fixture("update.arj"));
        // Flips the lowest bit of the middle byte, which changes the hash but not the size.
        changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
        QVERIFY(WriteAll(fixture("changed.arj"), changed));
        // Larger than the test's limit of 64 KB, and signed all the same.
        QByteArray big(100 * 1024, Qt::Uninitialized);
        // The count is in quint32 units, so 102400 / 4 = 25600 values fill the whole buffer.
        // Random data keeps the packed archive above 64 KB, which the next check confirms.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(big.data()),
                                              big.size() / 4);
        QVERIFY(pack("big.arj", {{"setup.sh", setup}, {"adat.bin", big}}));
        QVERIFY(QFileInfo(fixture("big.arj")).size() > 64 * 1024);
        // Entries that would land beside the program folder or anywhere at all.
        QVERIFY(pack("dotdot.arj", {{"setup.sh", setup}, {"kint/setup.sh", setup}},
                     {"setup.sh", "../setup.sh"}, "kint"));
        // The stored name is the absolute path of the source file.
        QVERIFY(
            pack("absolute.arj", {{"setup.sh", setup}}, {fixture("absolute.arj.src/setup.sh")}));
        // A properly packed archive with no setup program, for the kUnpackFailed case.
        QVERIFY(pack("nosetup.arj", {{"leiras.txt", "semmi\n"}}));
        // The banner tests look for "Örvényes hírek" in the banner pane to prove this page was
        // unpacked and shown.
        QVERIFY(pack("banner.arj", {{"kelobanners.htm",
                                     "<html><body><p>Örvényes hírek: új TEÁOR lista</p>"
                                     "</body></html>"}}));
    }
    // Puts the saved configuration back so that later processes in this run trust nothing extra.
    void cleanupTestCase() { QSslConfiguration::setDefaultConfiguration(plainTrust_); }

    // Each row pairs the server's version string with the running version number and the exact
    // manual question. The version string is echoed raw after "v", spaces and suffix included.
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
        // Leading spaces and trailing text are ignored for the comparison: " 213 (javított)"
        // counts as 213, equal to the running version.
        QTest::newRow("szöveg a szám után")
            << " 213 (javított)" << qint64(213)
            << "A telepítendő anyag verziója megegyezik a jelenleg futó verzióval." + sure +
                   "\nv 213 (javított)";
    }
    // Only the question text is tested here, without any download.
    void versionRules() {
        QFETCH(QString, server);
        QFETCH(qint64, program);
        QFETCH(QString, question);
        UpdateInfo info;
        info.version = server;
        QCOMPARE(ManualInstallQuestion(program, info), question);
    }

    // The limits of the downloads come from CEGNET.INI; a value that is no
    // positive number keeps the default.
    void limitsFromTheSettings_data() {
        // The MB value is multiplied by 1024 twice, so 10 gives 10485760 bytes. Zero, negative,
        // non-numeric and out-of-range values all keep the defaults.
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("deadline");
        const Settings defaults;
        QTest::newRow("megadva") << QByteArray("UpdateMaxMB=10\nUpdateDeadline=60\n")
                                 << 10LL * 1024 * 1024 << 60;
        QTest::newRow("nincs megadva")
            << QByteArray() << defaults.updateMaxBytes << defaults.updateDeadlineSeconds;
        QTest::newRow("nulla") << QByteArray("UpdateMaxMB=0\nUpdateDeadline=0\n")
                               << defaults.updateMaxBytes << defaults.updateDeadlineSeconds;
        QTest::newRow("túl nagy") << QByteArray("UpdateMaxMB=99999999999\nUpdateDeadline=9999999\n")
                                  << defaults.updateMaxBytes << defaults.updateDeadlineSeconds;
        QTest::newRow("nem szám") << QByteArray("UpdateMaxMB=sok\nUpdateDeadline=-5\n")
                                  << defaults.updateMaxBytes << defaults.updateDeadlineSeconds;
    }
    void limitsFromTheSettings() {
        QFETCH(QByteArray, lines);
        QFETCH(qint64, maxBytes);
        QFETCH(int, deadline);
        const QString ini = folder().scratch("CEGNET.INI");
        // The section is [Beállítások]. The server line is included to check that it is read
        // alongside the limits.
        QVERIFY(WriteAll(ini, "[Beállítások]\nUpdateServer=https://pelda.hu\n" + lines));
        const Settings settings = Settings::readFrom(ini);
        QCOMPARE(settings.updateMaxBytes, maxBytes);
        QCOMPARE(settings.updateDeadlineSeconds, deadline);
        QCOMPARE(settings.updateServer, QStringLiteral("https://pelda.hu"));
    }

    // The expected numbers are the parts' decimal digits written one after another: 2,1,3 gives
    // 213 and 1,10,0 gives 1100, not 200. The default equals 1,0,0.
    void versionNumbers() {
        QCOMPARE(ProgramVersionNumber(2, 1, 3), qint64(213));
        QCOMPARE(ProgramVersionNumber(1, 10, 0), qint64(1100));
        QCOMPARE(ProgramVersionNumber(1, 0, 0), ProgramVersionNumber());
        // Leading spaces are skipped and reading stops at the first character that cannot continue
        // a number, giving 12.5. A leading letter or an empty string gives 0.
        QCOMPARE(LeadingNumber("  12.5x"), 12.5);
        QCOMPARE(LeadingNumber("v12"), 0.0);
        QCOMPARE(LeadingNumber(""), 0.0);
        // At most nine characters of each value count.
        QVERIFY(WriteAll(folder().scratch("info.txt"),
                         "[upgrade]\nver=1234567890123\n[silent]\nsilent=000000000001\n"));
        // ver=1234567890123 becomes "123456789". silent=000000000001 keeps "000000000", so the
        // file is not silent.
        const UpdateInfo info = UpdateInfo::readFrom(folder().scratch("info.txt"));
        QCOMPARE(info.version, QStringLiteral("123456789"));
        QVERIFY(!info.silent);
    }

    // A file dated tomorrow still counts as today. The value 999 stands for the case where no file
    // is created.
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
        // The file is dated at noon on the chosen day, away from midnight.
        if (daysOld != 999) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(QDateTime(day.addDays(-daysOld), QTime(12, 0)),
                                     QFileDevice::FileModificationTime));
        }
        QCOMPARE(FileFromToday(path, day), today);
    }

    // Who installs which version offered.
    void updateDecisions_data() {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<double>("installed");
        QTest::addColumn<double>("offered");
        QTest::addColumn<UpdateDecision>("decision");
        // A value of -1 means there is no installed copy; updateDecisions turns it into nullopt.
        const double none = -1;
        QTest::newRow("induláskor, nincs telepítve")
            << false << false << none << 101.0 << UpdateDecision::Install;
        QTest::newRow("induláskor, újabb")
            << false << false << 101.0 << 102.0 << UpdateDecision::Install;
        QTest::newRow("induláskor, egyforma")
            << false << false << 101.0 << 101.0 << UpdateDecision::Quiet;
        QTest::newRow("induláskor, a futónál régebbi")
            << false << false << none << 99.0 << UpdateDecision::RefuseLower;
        QTest::newRow("menüből, egyforma")
            << true << false << 101.0 << 101.0 << UpdateDecision::Ask;
        QTest::newRow("menüből, a futóval egyforma")
            << true << false << none << 100.0 << UpdateDecision::Install;
        QTest::newRow("menüből, a futónál régebbi")
            << true << false << none << 99.0 << UpdateDecision::RefuseLower;
        QTest::newRow("rendszergazda, régebbi a telepítettnél")
            << true << true << 105.0 << 101.0 << UpdateDecision::Install;
        QTest::newRow("rendszergazda, a futónál régebbi")
            << true << true << none << 99.0 << UpdateDecision::Ask;
    }
    void updateDecisions() {
        QFETCH(bool, manual);
        QFETCH(bool, administrator);
        QFETCH(double, installed);
        QFETCH(double, offered);
        QFETCH(UpdateDecision, decision);
        const std::optional<double> installedVersion =
            installed < 0 ? std::nullopt : std::optional<double>(installed);
        // The running version is passed as 100.
        QCOMPARE(DecideUpdate(manual ? UpdateMode::Manual : UpdateMode::Automatic, administrator,
                              100, installedVersion, offered),
                 decision);
    }

    // A signature file is believed only as signed, and only with the shipped key.
    void manifestsAreReadOnlyAsSigned_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("valid");
        const QByteArray good = ReadAll(fixture(signature("update.arj", "101")));
        // Everything before this offset is the signed part; rows cut here to drop or replace the
        // signature line.
        const qsizetype signatureLine = good.indexOf("signature=");
        QByteArray otherVersion = good;
        otherVersion.replace("version=101", "version=109");
        QByteArray otherSize = good;
        // Inserts a 1 at the start of the size value, changing it while keeping it numeric.
        otherSize.replace("size=", "size=1");
        QTest::newRow("ép") << good << true;
        QTest::newRow("átírt verzió") << otherVersion << false;
        QTest::newRow("átírt hossz") << otherSize << false;
        QTest::newRow("aláírás nélkül") << good.left(signatureLine) << false;
        QTest::newRow("hibás aláírássor") << good.left(signatureLine) + "signature=!!!\n" << false;
        // Decodes to 63 bytes, one short of an Ed25519 signature.
        QTest::newRow("rövid aláírás")
            << good.left(signatureLine) + "signature=" + QByteArray(63, 'a').toBase64() + "\n"
            << false;
        // A line after the signature is rejected even though the signed part before it is intact.
        QTest::newRow("sor az aláírás után") << good + "version=999\n" << false;
        QTest::newRow("idegen kulcs")
            << ReadAll(fixture(signature("update.arj", "101", "other"))) << false;
        QTest::newRow("üres") << QByteArray() << false;
    }
    void manifestsAreReadOnlyAsSigned() {
        QFETCH(QByteArray, file);
        QFETCH(bool, valid);
        const std::optional<ArchiveManifest> manifest =
            VerifiedManifest(file, fixture("test-public.pem"));
        // Only the intact row goes past this point; the key checks that follow run for that row
        // alone.
        QCOMPARE(manifest.has_value(), valid);
        if (!valid) return;
        const QByteArray archive = ReadAll(fixture("update.arj"));
        // The manifest's name, version, size and SHA-256 must match update.arj as packed and
        // signed for 101.
        QCOMPARE(manifest->archiveName, QStringLiteral("upgrweb.arj"));
        QCOMPARE(manifest->version, QStringLiteral("101"));
        QCOMPARE(manifest->size, archive.size());
        QCOMPARE(manifest->sha256, QCryptographicHash::hash(archive, QCryptographicHash::Sha256));
        // Another key, a private key where the public one belongs, or none at all.
        QVERIFY(!VerifiedManifest(file, fixture("other-public.pem")));
        // A private key file in place of the public key, another key, or a missing file all give
        // no manifest.
        QVERIFY(!VerifiedManifest(file, fixture("test-private.pem")));
        QVERIFY(!VerifiedManifest(file, folder().scratch("nincs.pem")));
        // The release key ships in the program folder.
        QVERIFY(QFile::exists(TestProgramFolder::builtProgramFolder() + "/orvenyes-release.pem"));
    }

    // The maker's tool refuses what the program would refuse.
    void signToolRefusesBadInput_data() {
        QTest::addColumn<QStringList>("arguments");
        // A text version, a ten-digit version and a name containing a path are all refused. The
        // program reads at most nine characters of a version.
        QTest::newRow("szöveges verzió") << QStringList{"--version", "v2"};
        QTest::newRow("tízjegyű verzió") << QStringList{"--version", "1234567890"};
        QTest::newRow("útvonal a névben") << QStringList{"--name", "../upgrweb.arj"};
    }
    void signToolRefusesBadInput() {
        QFETCH(QStringList, arguments);
        const QString output = folder().scratch("rossz.sig");
        // A refused run must also leave no signature file behind.
        QVERIFY(!Run(signTool(), arguments + QStringList{fixture("test-private.pem"),
                                                         fixture("update.arj"), output}));
        QVERIFY(!QFile::exists(output));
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
        // An installed 100 against an offered 101, so both modes install.
        installed(QStringLiteral("100"));
        prompter().answer(Msg::Answer::Yes);
        RecordingProgress progress;
        QCOMPARE(run(automatic ? UpdateMode::Automatic : UpdateMode::Manual, &progress),
                 ProgramUpdate::Result::SetupStarted);
        QTRY_VERIFY(QFile::exists(marker()));
        QCOMPARE(ReadAll(paths().installedUpdateInfo()), InfoFile("101"));
        QVERIFY(QFile::exists(paths().upgradeFolder() + "/program/leiras.txt"));
        // A single show call with value 8, and the window closed again afterwards.
        QCOMPARE(progress.shown, QStringList{kProgressText + "|8"});
        QVERIFY(!progress.open);
        // The manual run installs a newer version without asking; only the automatic one asks.
        QCOMPARE(prompter().texts(), automatic ? QStringList{kAutomaticQuestion} : QStringList{});
        // The information file is fetched first, then the signature, and the archive only last.
        QCOMPARE(server_.requests, (QStringList{kInfoPath, kSignaturePath, kArchivePath}));
    }

    // The information file may claim any version; the installed-update copy
    // takes the signed one, which later checks compare with.
    void installedCopyHoldsTheSignedVersion() {
        // An installed 100, an information file claiming 105, and a signature saying 102. The copy
        // written afterwards must say 102.
        installed(QStringLiteral("100"));
        server_.serve(kInfoPath, InfoFile("105"));
        serveUpdate("update.arj", "102");
        prompter().answer(Msg::Answer::Yes);
        QCOMPARE(run(UpdateMode::Automatic), ProgramUpdate::Result::SetupStarted);
        QCOMPARE(IniFile(paths().installedUpdateInfo()).read("upgrade", "ver"),
                 QStringLiteral("102"));
        QTRY_VERIFY(QFile::exists(marker()));
    }

    // The "installs" column means the archive is fetched; every row still ends in NothingToDo
    // because the prompter answers No.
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
        // A manual check whose offer equals the running version asks the "megegyezik" question. An
        // offer equal to the installed copy but above the running version asks the "nagyobb" one.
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
        serveUpdate("update.arj", serverVersion);
        if (!installedVersion.isEmpty()) installed(installedVersion);
        // Both the automatic question and the manual questions are answered No.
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
        // The archive is requested only in the rows that would install, so the automatic question
        // follows the download.
        QCOMPARE(server_.requests.contains(kArchivePath), installs);
        // A declined automatic installation is offered again next time.
        QCOMPARE(QFile::exists(paths().installedUpdateInfo()),
                 !installedVersion.isEmpty() && !installs);
        QVERIFY(!QFile::exists(marker()));
    }

    // An archive signed as older than the running program is installed only
    // when the administrator asks for it in so many words.
    void olderVersionOnlyWhenTheAdministratorAsks_data() {
        // An ordinary user is refused outright with the lower-version message; only the
        // administrator is asked, and the answer decides.
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<ProgramUpdate::Result>("result");
        QTest::addColumn<QString>("message");
        const QString question = QStringLiteral(
            "A telepítendő anyag verziója kisebb a jelenleg futó verziónál.\n"
            "Biztos, hogy telepítsem a letöltött anyagot?\nv99");
        QTest::newRow("felhasználó")
            << false << true << ProgramUpdate::Result::Failed << LowerMessage("99");
        QTest::newRow("rendszergazda, igen")
            << true << true << ProgramUpdate::Result::SetupStarted << question;
        QTest::newRow("rendszergazda, nem")
            << true << false << ProgramUpdate::Result::NothingToDo << question;
    }
    void olderVersionOnlyWhenTheAdministratorAsks() {
        QFETCH(bool, administrator);
        QFETCH(bool, yes);
        QFETCH(ProgramUpdate::Result, result);
        QFETCH(QString, message);
        // Set on the context made in setUp; nothing below rebuilds it.
        ctx().administrator = administrator;
        // The information file claims 999 and the signature 99, so the decision is made on 99.
        server_.serve(kInfoPath, InfoFile("999"));
        serveUpdate("update.arj", "99");
        prompter().answer(yes ? Msg::Answer::Yes : Msg::Answer::No);
        QCOMPARE(run(UpdateMode::Manual), result);
        QCOMPARE(prompter().texts(), QStringList{message});
        const bool installs = result == ProgramUpdate::Result::SetupStarted;
        QCOMPARE(server_.requests.contains(kArchivePath), installs);
        if (installs) {
            QCOMPARE(IniFile(paths().installedUpdateInfo()).read("upgrade", "ver"),
                     QStringLiteral("99"));
            QTRY_VERIFY(QFile::exists(marker()));
        } else {
            // When the update is refused or declined, neither an installed copy nor the archive is
            // kept.
            QVERIFY(!QFile::exists(paths().installedUpdateInfo()));
            QVERIFY(!QFile::exists(paths().updateArchive()));
        }
    }

    // The information file fetched today is not fetched again at start-up; the
    // comparison uses the stored one. The menu fetches it anyway.
    void informationFileOncePerDayAtStartUp() {
        // Both the installed copy and the stored information file say 101, while the server offers
        // 102.
        installed(QStringLiteral("101"));
        QVERIFY(WriteAll(paths().updateInfoFile(), InfoFile("101")));
        server_.serve(kInfoPath, InfoFile("102"));
        serveUpdate("update.arj", "102");
        // The clock is set to today and the stored file was written today, so the start-up check
        // uses it and asks the server for nothing.
        clock().set(QDate::currentDate());
        QCOMPARE(run(UpdateMode::Automatic), ProgramUpdate::Result::NothingToDo);
        QCOMPARE(server_.requests, QStringList{});

        // Dating the stored file back one day makes the next start-up check fetch it again. It
        // then finds 102 and asks the automatic question, answered No.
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

    // Servers that try to slip something past the check. The check starts at
    // the first activation of the main window while the user is already at
    // work in a command: its downloads go on and end meanwhile, each refused
    // for its own reason, and it says so only once the command is over. Nothing
    // of the refused download is left, nothing is installed, and no
    // connection stays open.
    void hostileServersAreRefused_data() {
        // Each row names the hostile server, the exact paths requested before the refusal, and the
        // single message that follows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("message");
        // "all" means the archive was reached; "manifest" means the refusal came from the
        // information file and signature alone.
        const QStringList all{kInfoPath, kSignaturePath, kArchivePath};
        const QStringList manifest{kInfoPath, kSignaturePath};
        QTest::newRow("http:// cím") << "http" << QStringList{} << InsecureMessage(httpAddress());
        QTest::newRow("csepegő információs fájl")
            << "slowInfo" << QStringList{kInfoPath} << TimedOutMessage(2);
        QTest::newRow("csepegő archívum") << "slowArchive" << all << TimedOutMessage(2);
        QTest::newRow("végtelen információs fájl")
            << "endlessInfo" << QStringList{kInfoPath} << kDownloadFailed;
        QTest::newRow("2 GB-ot ígérő archívum") << "announced" << all << kTooLarge;
        QTest::newRow("aláírva is a határnál nagyobb") << "bigSigned" << manifest << kTooLarge;
        QTest::newRow("hossz nélkül, vég nélkül") << "endlessArchive" << all << kNotAsSigned;
        QTest::newRow("az aláírtnál hosszabb") << "longer" << all << kNotAsSigned;
        QTest::newRow("régebbi aláírt változat ver=999-ként")
            << "older" << manifest << LowerMessage("99");
        QTest::newRow("aláíratlan") << "unsigned" << manifest << kNotAsSigned;
        QTest::newRow("idegen kulcs") << "foreign" << manifest << kNotAsSigned;
        QTest::newRow("más néven aláírt") << "otherName" << manifest << kNotAsSigned;
        QTest::newRow("módosított archívum") << "tampered" << all << kNotAsSigned;
        QTest::newRow("kilépő bejegyzés ..") << "dotdot" << all << kLeavesFolder;
        QTest::newRow("abszolút bejegyzés") << "absolute" << all << kLeavesFolder;
    }
    void hostileServersAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QStringList, requests);
        QFETCH(QString, message);
        // Called before anything else uses ctx(), because arrange may replace the context.
        arrange(kind);
        // The banner page is another test's business.
        ctx().bannerFailedOn = clock().today();
        frmFOFORM window(ctx());
        MainWindowUpdate update(ctx(), window);
        int ended = 0;
        // Counts requests to end the program. A refused update must never ask for one.
        update.endProgram = [&] { ++ended; };
        bool downloadsEnded = false;
        QStringList shownMeanwhile;
        // Runs while the register command is open. It waits until the requests match and every
        // connection is closed, waits 300 ms more, and then takes a snapshot of the prompter's
        // texts, which must still be empty.
        window.flows().windows().registerBrowser = [&](const QString&) {
            downloadsEnded = QTest::qWaitFor(
                [&] { return server_.requests == requests && server_.openConnections() == 0; },
                20000);
            QTest::qWait(300);
            shownMeanwhile = prompter().texts();
        };
        // Login starts the automatic check; opening the register command then runs the hook above
        // while the check goes on.
        window.loginSucceeded();
        QVERIFY(window.flows().openRegister(true));
        QVERIFY2(downloadsEnded, qPrintable(server_.requests.join(u' ')));
        QCOMPARE(shownMeanwhile, QStringList{});

        // The message appears only after the command has ended.
        QTRY_COMPARE(prompter().texts(), QStringList{message});
        QCOMPARE(prompter().last().icon, Msg::Icon::Information);
        QCOMPARE(prompter().last().title, QString());
        QTRY_VERIFY(!update.checking());
        QVERIFY(!ctx().menuBusy);
        QCOMPARE(server_.requests, requests);
        QCOMPARE(server_.openConnections(), 0);
        // The upgrade folder is empty, and no setup.sh has landed beside the program folder or in
        // scratch, where the dotdot and absolute entries aim.
        QCOMPARE(Contents(paths().upgradeFolder()), QStringList{});
        QVERIFY(!QFile::exists(folder().path() + "/setup.sh"));
        QVERIFY(!QFile::exists(folder().scratch("setup.sh")));
        // Once the probe's mark appears, any setup started before it would have left its marker
        // too.
        const QString probe = startProbe();
        QVERIFY(!probe.isEmpty());
        QTRY_VERIFY(QFile::exists(probe));
        QCOMPARE(ended, 0);
        QVERIFY(!QFile::exists(marker()));
    }

    // The progress window's "Mégse" ends the download at once, from the
    // automatic check and from the menu alike, and leaves nothing of it.
    void stopButtonEndsTheDownload_data() {
        QTest::addColumn<bool>("automatic");
        QTest::newRow("induláskor") << true;
        QTest::newRow("menüből") << false;
    }
    void stopButtonEndsTheDownload() {
        QFETCH(bool, automatic);
        installed(QStringLiteral("100"));
        // A trickling archive keeps the download going long enough for the button to be pressed.
        server_.deliver(kArchivePath, HttpsServer::Delivery::Trickle);
        ctx().bannerFailedOn = clock().today();
        frmFOFORM window(ctx());
        MainWindowUpdate update(ctx(), window);
        int ended = 0;
        update.endProgram = [&] { ++ended; };

        QString progressText;
        QTimer user;
        // Every 50 ms the timer looks for a visible widget named frmTOLTES, reads its label and
        // clicks cmdMegse. A non-empty progressText keeps it from clicking a second time.
        connect(&user, &QTimer::timeout, &window, [&] {
            auto* progress = window.findChild<QWidget*>(QStringLiteral("frmTOLTES"));
            if (progress == nullptr || !progress->isVisible() || !progressText.isEmpty()) return;
            progressText = control<QLabel>(progress, "lblText")->text();
            QTest::mouseClick(control<QPushButton>(progress, "cmdMegse"), Qt::LeftButton);
        });
        user.start(50);
        QElapsedTimer took;
        took.start();
        if (automatic) {
            window.loginSucceeded();
            QTRY_VERIFY(!progressText.isEmpty());
        } else {
            window.menuEntry("mnuFrissites")->trigger();
        }
        QTRY_VERIFY(!update.checking());
        // Stopping must not wait for the trickle, which would take far longer than 10 seconds.
        QVERIFY(took.elapsed() < 10000);
        QCOMPARE(progressText, kProgressText);
        QTRY_COMPARE(server_.openConnections(), 0);
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("frmTOLTES")) == nullptr);
        QCOMPARE(prompter().texts(), QStringList{});
        // Only the fetched information file stays; nothing of the archive download is left.
        QCOMPARE(Contents(paths().upgradeFolder()), QStringList{"upgrinfo.txt"});
        // The installed copy keeps the 100 it had before.
        QCOMPARE(ReadAll(paths().installedUpdateInfo()), InfoFile("100"));
        QVERIFY(!ctx().menuBusy);
        QCOMPARE(ended, 0);
    }

    // Archives that arrive broken: nothing is started, not even a setup
    // program left from an earlier update.
    void brokenArchivesNeverStartTheirSetup_data() {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<QString>("message");
        // Cut short, the archive is half its announced length, which counts as a failed download.
        QTest::newRow("félbeszakadt letöltés") << "update.arj" << true << kDownloadFailed;
        QTest::newRow("nincs benne telepítő") << "nosetup.arj" << false << kUnpackFailed;
    }
    void brokenArchivesNeverStartTheirSetup() {
        QFETCH(QString, archive);
        QFETCH(bool, cutShort);
        QFETCH(QString, message);
        serveUpdate(archive, "101");
        if (cutShort) server_.deliver(kArchivePath, HttpsServer::Delivery::CutShort);
        // A setup program from an earlier update writes the same marker. The test then shows that
        // it is not started either.
        QVERIFY(WriteAll(paths().setupProgram(), "echo regi > setup-ran.txt\n"));
        QCOMPARE(run(UpdateMode::Manual), ProgramUpdate::Result::Failed);
        QCOMPARE(prompter().texts(), QStringList{message});
        QCOMPARE(prompter().last().icon, Msg::Icon::Information);
        QCOMPARE(prompter().last().title, QString());
        QVERIFY(!QFile::exists(paths().installedUpdateInfo()));
        QVERIFY(!QFile::exists(paths().updateArchive()));
        const QString probe = startProbe();
        QVERIFY(!probe.isEmpty());
        QTRY_VERIFY(QFile::exists(probe));
        QVERIFY(!QFile::exists(marker()));
    }

    void failuresAndTheSilentSwitch_data() {
        QTest::addColumn<bool>("infoMissing");
        QTest::addColumn<int>("silent");
        QTest::addColumn<QStringList>("messages");
        // When the information file is missing, the message is always given. The silent switch in
        // the information file silences a missing archive.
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

    // Delivered without a server: the check at start-up asks nothing and says
    // nothing; the menu's check says that none is set and where to set one.
    void noServerSetMeansNoCheck() {
        Settings settings = testSettings();
        // An address of spaces counts as no server at all.
        settings.updateServer = QStringLiteral("  ");
        useSettings(settings);
        QCOMPARE(run(UpdateMode::Automatic), ProgramUpdate::Result::NothingToDo);
        QVERIFY(prompter().shown.isEmpty());
        QCOMPARE(run(UpdateMode::Manual), ProgramUpdate::Result::Failed);
        QCOMPARE(prompter().shown.size(), 1);
        QVERIFY2(prompter().last().text.startsWith(QStringLiteral(
                     "Nincs beállítva frissítési kiszolgáló, ezért a program nem keres "
                     "frissítést.\n")),
                 qPrintable(prompter().last().text));
        // The message names the network INI file in native separators.
        QVERIFY(prompter().last().text.contains(
            QDir::toNativeSeparators(context().paths().networkIni())));
        QCOMPARE(server_.requests, QStringList{});
        // What is delivered has no server in it.
        QVERIFY(Settings::readFrom(context().paths().networkIni()).updateServer.isEmpty());
    }

    // A server nobody answers on gives the message once.
    void unreachableServerGivesOneMessage() {
        // The probe server listens only long enough to get a free port. It closes at the end of
        // the block, so nothing answers on that port.
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        Settings settings = testSettings();
        settings.updateServer = QStringLiteral("https://127.0.0.1:%1").arg(port);
        useSettings(settings);
        QCOMPARE(run(UpdateMode::Manual), ProgramUpdate::Result::Failed);
        QCOMPARE(prompter().texts(), QStringList{kDownloadFailed});
    }

    // Certificate checks stay on: a server the program does not trust is not
    // downloaded from, and nothing is fetched in the clear.
    void onlyTrustedHttpsIsDownloaded() {
        const QString target = folder().scratch("letoltes/info.txt");
        const QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        // The plain configuration is put back only for this one download, then the trusting one is
        // restored. The untrusted download must fail and leave no file.
        QSslConfiguration::setDefaultConfiguration(plainTrust_);
        const DownloadOutcome untrusted =
            download(server_.address().toString() + kInfoPath, target);
        QSslConfiguration::setDefaultConfiguration(trusting);
        QCOMPARE(untrusted, DownloadOutcome::Failed);
        QVERIFY(!QFile::exists(target));
        // A plain http address gives NotSecure and makes no request; the request log checked below
        // stays empty.
        QCOMPARE(download(httpAddress() + kInfoPath, target), DownloadOutcome::NotSecure);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(server_.requests, QStringList{});
        QCOMPARE(download(server_.address().toString() + kInfoPath, target),
                 DownloadOutcome::Stored);
        QCOMPARE(ReadAll(target), InfoFile("101"));
        // The only file in the download folder is the target; nothing temporary remains.
        QCOMPARE(Contents(folder().scratch("letoltes")), QStringList{"info.txt"});
    }

    void declinedAutomaticInstallIsOfferedAgain() {
        installed(QStringLiteral("100"));
        // Declining the automatic question removes the installed copy, so that the next start
        // offers the update again.
        prompter().answer(Msg::Answer::No);
        QCOMPARE(run(UpdateMode::Automatic), ProgramUpdate::Result::NothingToDo);
        QCOMPARE(prompter().texts(), QStringList{kAutomaticQuestion});
        QVERIFY(!QFile::exists(paths().installedUpdateInfo()));
        const QString probe = startProbe();
        QVERIFY(!probe.isEmpty());
        QTRY_VERIFY(QFile::exists(probe));
        QVERIFY(!QFile::exists(marker()));
    }

    // A manual run while the stop mark exists may turn the automatic checks
    // back on; the administrator installs whatever version the server has.
    void manualRunMayLiftTheStopMark_data() {
        QTest::addColumn<bool>("lift");
        QTest::newRow("igen") << true;
        QTest::newRow("nem") << false;
    }
    // The administrator, with 101 installed and 101 on the server, and a stop mark present. The
    // manual run asks only about the automatic checks, then starts the setup whatever the answer.
    void manualRunMayLiftTheStopMark() {
        QFETCH(bool, lift);
        ctx().administrator = true;
        installed(QStringLiteral("101"));
        // A stop mark like the one "Letöltés stop" writes: section STOPDATE, with the date as key.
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
        // Dots inside a name are allowed. Only ".." as a whole path part, a leading slash,
        // backslash separators and a drive letter count as leaving.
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
        // An existing setup.sh in the target is overwritten by the archive's version.
        QVERIFY(WriteAll(target + "/setup.sh", "regi"));
        QCOMPARE(ArjExtract(fixture("update.arj"), target), Unpacking::Done);
        QCOMPARE(ReadAll(target + "/setup.sh"),
                 QByteArray("#!/bin/sh\necho telepitve > setup-ran.txt\n"));
        // The target holds exactly what the archive holds: program and setup.sh.
        QCOMPARE(Contents(target), (QStringList{"program", "setup.sh"}));
        QCOMPARE(ArjExtract(folder().scratch("nincs.arj"), target), Unpacking::Done);
        // The dotdot archive is refused, and its "../setup.sh" does not land beside cel2, in
        // scratch.
        QCOMPARE(ArjExtract(fixture("dotdot.arj"), folder().scratch("cel2")),
                 Unpacking::LeavesFolder);
        QVERIFY(!QFile::exists(folder().scratch("setup.sh")));
        QStringList names;
        // The names are listed raw, as stored, so "../setup.sh" appears unchanged.
        QVERIFY(ArjEntryNames(fixture("dotdot.arj"), names));
        QVERIFY(names.contains("../setup.sh"));
    }

    // The main window: the automatic check at the first activation refreshes
    // the banner page once a day and shows it in the banner pane.
    void bannerIsRefreshedAndShown() {
        // The clock says today, and 101 is installed, the same version the server offers. So the
        // check installs nothing and asks nothing.
        clock().set(QDate::currentDate());
        installed(QStringLiteral("101"));
        frmFOFORM window(ctx());
        MainWindowUpdate update(ctx(), window);
        int ended = 0;
        update.endProgram = [&] { ++ended; };
        window.loginSucceeded();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.bannerBrowser()->toPlainText().contains("Örvényes hírek"));
        QTRY_VERIFY(!update.checking());
        // The banner signature is fetched before the banner archive, and both before the
        // information file.
        QCOMPARE(server_.requests, (QStringList{kBannerPath + ".sig", kBannerPath, kInfoPath}));
        QVERIFY(prompter().shown.isEmpty());
        QVERIFY(!ctx().menuBusy);

        // After a command the page is shown again without another download.
        server_.requests.clear();
        // A hook that does nothing lets the command open without waiting.
        window.flows().windows().registerBrowser = [](const QString&) {};
        window.flows().openRegister(true);
        QVERIFY(window.bannerPane()->isVisible());
        QVERIFY(window.bannerBrowser()->toPlainText().contains("Örvényes hírek"));
        QCOMPARE(server_.requests, QStringList{});
        QCOMPARE(ended, 0);
    }

    void wronglySignedBannerIsNotUnpacked() {
        // The banner signed with the "other" key must be refused.
        serveBanner(QStringLiteral("other"));
        frmFOFORM window(ctx());
        MainWindowUpdate update(ctx(), window);
        window.bannerRefresh();
        QTRY_COMPARE(prompter().texts(), QStringList{kBannerFailed});
        QTRY_VERIFY(!update.checking());
        QVERIFY(!QFile::exists(paths().bannerPage()));
        QVERIFY(!QFile::exists(paths().bannerArchive()));
        QVERIFY(window.bannerBrowser()->toPlainText().isEmpty());

        // The pane is refreshed after every command: the failed download is not
        // tried, nor reported, again the same day, but on the next one.
        server_.requests.clear();
        window.bannerRefresh();
        QTest::qWait(100);
        QCOMPARE(server_.requests, QStringList{});
        QCOMPARE(prompter().texts(), QStringList{kBannerFailed});
        // On the next day the refresh tries again, starting with the signature, and reports again.
        clock().set(clock().today().addDays(1));
        window.bannerRefresh();
        QTRY_COMPARE(prompter().texts(), (QStringList{kBannerFailed, kBannerFailed}));
        QCOMPARE(server_.requests.value(0), kBannerPath + ".sig");
    }

    // "Frissítés letöltése" runs the manual check under the command frame; the
    // setup started ends the program.
    void menuEntryRunsTheManualCheck() {
        installed(QStringLiteral("100"));
        frmFOFORM window(ctx());
        MainWindowUpdate update(ctx(), window);
        int ended = 0;
        // endProgram checks that menuBusy is still set when it runs, proving that the end comes
        // inside the command frame.
        update.endProgram = [&] {
            ++ended;
            QVERIFY(ctx().menuBusy);
        };
        QAction* entry = window.menuEntry("mnuFrissites");
        QVERIFY(entry->isEnabled());
        QCOMPARE(entry->text(), QStringLiteral("&Frissítés letöltése"));
        // While another command is busy the entry does nothing and no request is made.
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
        // On 2013-01-15, pressing "Letöltés stop" while the menu is busy writes nothing. Once the
        // menu is free, it writes the key 2013.01.15 with the value "download stopped" under
        // STOPDATE.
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

        // An ordinary user's next start finds the mark, asks the server for nothing and shows
        // nothing.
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
