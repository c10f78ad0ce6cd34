/*
 * Runs one program-update check as a chain of asynchronous steps. start checks the configured
 * server and may wait for a banner refresh. fetchInformation downloads the unsigned information
 * file, and decideByInformation may end the run there. fetchManifest gets the signed manifest, and
 * decideBySignedVersion decides again by the signed version. fetchArchive downloads the archive,
 * and unpackAndStartSetup unpacks it and starts the setup program. Every callback checks running_,
 * so results that arrive after stop or finish are dropped. Failures go through fail, which keeps
 * failureText_ and shows it when the user is free unless reporting is off. finish emits finished
 * once, queued.
 */
#include "update/ProgramUpdate.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SafeFile.h"
#include "update/ArjExtract.h"
#include "update/FileFromToday.h"
#include "update/SetupProgram.h"
#include "update/SignedArchive.h"
#include "update/UpdateProgress.h"
#include "update/UpdateServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

// The default failure text of each run; askBeforeSetup replaces it with setupFailed once the
// archive has been unpacked.
const QString& downloadFailed() {
    static const QString text = QStringLiteral(
        "Az internetről a program frissítésének letöltése nem sikerült!\n"
        "Kérjük, hogy kapcsolódjon az internetre,\n"
        "majd a program főmenüjében lévő [Frissés letöltése] menüpont\n"
        "segítségével frissítse a programot!");
    return text;
}

const QString& unpackFailed() {
    static const QString text =
        QStringLiteral("Nem tudom kicsomagolni a frissítő anyagot, a frissítés nem lehetséges!");
    return text;
}

const QString& setupFailed() {
    static const QString text =
        QStringLiteral("A frissítő programot nem tudom elindítani, hívja a programozót!");
    return text;
}

const QString& notAsSigned() {
    static const QString text = QStringLiteral(
        "A letöltött frissítő anyag aláírása hiányzik vagy nem érvényes, ezért a frissítést nem "
        "telepítem!");
    return text;
}

const QString& leavesFolder() {
    static const QString text = QStringLiteral(
        "A frissítő anyag a frissítés mappáján kívülre írna fájlokat, ezért a frissítést nem "
        "telepítem!");
    return text;
}

QString noServer(const ProgramPaths& paths) {
    return QStringLiteral(
               "Nincs beállítva frissítési kiszolgáló, ezért a program nem keres frissítést.\n"
               "A kiszolgáló https:// kezdetű címét a(z) %1 fájl „Beállítások” részének "
               "UpdateServer sorába írhatja be (például: UpdateServer=https://frissites.example).")
        .arg(QDir::toNativeSeparators(paths.networkIni()));
}

QString insecureServer(const Settings& settings) {
    return QStringLiteral(
               "A frissítés kiszolgálójának címe nem https:// kezdetű: %1\n"
               "Titkosítatlan kapcsolaton a program nem tölt le frissítést. Írjon https:// címet "
               "a CEGNET.INI UpdateServer beállításába!")
        .arg(settings.updateServer.trimmed());
}

QString lowerVersion(const QString& offered, qint64 running) {
    return QStringLiteral(
               "A frissítő anyag aláírt verziója (v%1) kisebb a jelenleg futó verziónál (v%2), "
               "ezért a frissítést nem telepítem!")
        .arg(offered)
        .arg(running);
}

// Whole megabytes print as MB, and anything else rounds up to KB: 3145728 bytes give "3 MB", and
// 1536 bytes give (1536+1023)/1024 = 2, so "2 KB".
QString sizeText(qint64 bytes) {
    constexpr qint64 kMegabyte = 1024 * 1024;
    if (bytes % kMegabyte == 0) return QStringLiteral("%1 MB").arg(bytes / kMegabyte);
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

QString tooLarge(const Settings& settings) {
    return QStringLiteral(
               "A frissítő anyag nagyobb a megengedett %1-nál, ezért a letöltést "
               "megszakítottam!\nA határt a CEGNET.INI UpdateMaxMB beállítása adja meg.")
        .arg(sizeText(settings.updateMaxBytes));
}

QString timedOut(const Settings& settings) {
    return QStringLiteral(
               "A frissítés letöltése %1 másodperc alatt sem fejeződött be, ezért "
               "megszakítottam!\nA határt a CEGNET.INI UpdateDeadline beállítása adja meg.")
        .arg(settings.updateDeadlineSeconds);
}

// The version of the installed update, when there is one.
std::optional<double> InstalledVersion(const ProgramPaths& paths) {
    // With no installed-update file there is no installed version; readFrom is called only when
    // the file exists.
    if (!QFileInfo::exists(paths.installedUpdateInfo())) return std::nullopt;
    return UpdateInfo::readFrom(paths.installedUpdateInfo()).versionNumber();
}

}  // namespace

ProgramUpdate::ProgramUpdate(AppContext& context, UpdateProgress& progress, QObject* parent)
    : QObject(parent),
      context_(context),
      progress_(progress),
      connection_(UpdateServer::address(context.settings())) {}

ProgramUpdate::~ProgramUpdate() {
    if (running_) progress_.close();
}

void ProgramUpdate::start(UpdateMode mode) {
    mode_ = mode;
    // Each start resets the run's state: reporting on, no connection tried yet, and the download
    // failure as the default message.
    failureText_ = downloadFailed();
    reportOff_ = false;
    connected_ = false;
    running_ = true;
    // Without a server of the office's own nothing is asked at start-up; the
    // menu's check says where to set one.
    if (!UpdateServer::configured(context_.settings())) {
        // The automatic check ends quietly without a server, while the manual one explains where
        // to set one.
        if (mode == UpdateMode::Automatic) return finish(Result::NothingToDo);
        return fail(noServer(context_.paths()));
    }
    if (!UpdateServer::secure(context_.settings()))
        return fail(insecureServer(context_.settings()));
    // Without a bannerRefresh hook the information file is fetched at once. Otherwise it is
    // fetched after the banner refresh, through a QPointer, because the run may have been deleted
    // or stopped in the meantime.
    if (!bannerRefresh) return fetchInformation();
    QPointer<ProgramUpdate> self(this);
    bannerRefresh([self] {
        if (self && self->running_) self->fetchInformation();
    });
}

void ProgramUpdate::stop() {
    if (!running_) return;
    // The downloads end at once, and with them go their unfinished files.
    if (information_) information_->stop();
    if (archive_) archive_->stop();
    finish(Result::Stopped);
}

bool ProgramUpdate::connectToInternet() {
    // The connection is tried until it succeeds and is then remembered for the run; while it
    // fails, connected_ stays false and the next call tries again.
    if (!connected_) connected_ = connection_.connect();
    return connected_;
}

void ProgramUpdate::fetchInformation() {
    const QString info = context_.paths().updateInfoFile();
    // An automatic check reuses an information file already fetched today and skips the download,
    // while the manual check always fetches it.
    if (mode_ == UpdateMode::Automatic && FileFromToday(info, context_.clock().today()))
        return decideByInformation();
    if (!connectToInternet()) return fail(failureText_);
    information_ =
        std::make_unique<WebDownload>(UpdateServer::informationFile(context_.settings()), info,
                                      UpdateServer::smallFileLimits(context_.settings()));
    information_->start([this](DownloadOutcome outcome) {
        if (!running_) return;
        // A few lines are expected: a longer answer is a broken download.
        if (outcome == DownloadOutcome::TooLarge) outcome = DownloadOutcome::Failed;
        if (outcome != DownloadOutcome::Stored) return failDownload(outcome);
        decideByInformation();
    });
}

void ProgramUpdate::decideByInformation() {
    const bool administrator = context_.administrator;
    const UpdateInfo server = UpdateInfo::readFrom(context_.paths().updateInfoFile());
    // The administrator always hears of failures.
    reportOff_ = !administrator && server.silent;
    // The information file is not signed: it may spare a check its downloads,
    // never bring about an installation.
    if (mode_ == UpdateMode::Automatic) {
        const UpdateDecision decision =
            DecideUpdate(mode_, administrator, ProgramVersionNumber(),
                         InstalledVersion(context_.paths()), server.versionNumber());
        // Install and Ask both go on to the manifest, whose signed version is decided on again.
        if (decision == UpdateDecision::Quiet || decision == UpdateDecision::RefuseLower)
            return finish(Result::NothingToDo);
    }
    fetchManifest();
}

void ProgramUpdate::fetchManifest() {
    if (!connectToInternet()) return fail(failureText_);
    const Settings& settings = context_.settings();
    archive_ = std::make_unique<SignedArchive>(
        UpdateServer::updateArchive(settings), context_.paths().updateArchive(),
        context_.paths().releasePublicKey(), UpdateServer::archiveLimits(settings),
        UpdateServer::smallFileLimits(settings));
    archive_->fetchManifest([this](DownloadOutcome outcome) {
        if (!running_) return;
        if (outcome != DownloadOutcome::Stored) return failDownload(outcome);
        decideBySignedVersion();
    });
}

void ProgramUpdate::decideBySignedVersion() {
    const QString version = archive_->manifest().version;
    // A manifest version that is not a version number is treated as an invalid signature, so
    // nothing is installed.
    if (!IsVersionNumber(version)) return fail(notAsSigned());
    // The signed version is wrapped in an UpdateInfo, not silent, so that versionNumber and
    // ManualInstallQuestion read it as they read the server's file.
    const UpdateInfo offered{version, false};
    const qint64 running = ProgramVersionNumber();
    switch (DecideUpdate(mode_, context_.administrator, running, InstalledVersion(context_.paths()),
                         offered.versionNumber())) {
        case UpdateDecision::Install:
            return fetchArchive();
        case UpdateDecision::Quiet:
            return finish(Result::NothingToDo);
        case UpdateDecision::RefuseLower:
            return fail(lowerVersion(version, running));
        case UpdateDecision::Ask:
            break;
    }
    const bool install = context_.messages().askYesNo(
        ManualInstallQuestion(running, offered),
        QStringLiteral("Figyelem! Biztos, hogy telepítsem a letöltött anyagot?"), Msg::Answer::No);
    if (!install) return finish(Result::NothingToDo);
    fetchArchive();
}

void ProgramUpdate::fetchArchive() {
    archive_->fetchArchive([this](DownloadOutcome outcome) {
        if (!running_) return;
        progress_.close();
        if (outcome != DownloadOutcome::Stored) return failDownload(outcome);
        // Unpacking waits until the user is free; in automatic mode whenUserFree holds it back
        // while a command runs.
        whenFree([this] { unpackAndStartSetup(); });
    });
    // Last: the user may stop the download as soon as the window shows.
    progress_.show(
        QStringLiteral("Frissítés letöltése folyamatban...\nez pár percig is eltarthat!"), 8,
        [this] { stop(); });
}

void ProgramUpdate::unpackAndStartSetup() {
    const ProgramPaths& paths = context_.paths();
    // A setup program left from an earlier update must not pass for this one's.
    if (QFileInfo::exists(paths.setupProgram()) && !QFile::remove(paths.setupProgram()))
        return refuseArchive(unpackFailed());
    switch (ArjExtract(paths.updateArchive(), paths.upgradeFolder())) {
        case Unpacking::Done:
            break;
        case Unpacking::LeavesFolder:
            return refuseArchive(leavesFolder());
        case Unpacking::Failed:
            return refuseArchive(unpackFailed());
    }
    // The archive must bring its own setup program, since any earlier one was removed above; a
    // missing one counts as a failed unpack.
    if (!QFileInfo::exists(paths.setupProgram())) return refuseArchive(unpackFailed());
    // fail rather than refuseArchive, so the downloaded archive stays on disk.
    if (!writeInstalledCopy()) return fail(unpackFailed());
    if (!askBeforeSetup()) {
        // Offered again at the next check.
        QFile::remove(paths.installedUpdateInfo());
        return finish(Result::NothingToDo);
    }
    // SetupStarted makes MainWindowUpdate end the program through endProgram.
    if (StartSetupProgram(paths)) return finish(Result::SetupStarted);
    // Not installed after all: the same update is offered at the next check.
    QFile::remove(paths.installedUpdateInfo());
    fail(setupFailed());
}

// The installed-update copy is the information file, with the version that
// was signed: an information file that claimed another would otherwise hold
// back every later update, or bring this one back.
bool ProgramUpdate::writeInstalledCopy() {
    const ProgramPaths& paths = context_.paths();
    const QString signedVersion = archive_->manifest().version;
    QFile infoFile(paths.updateInfoFile());
    if (!infoFile.open(QIODevice::ReadOnly) ||
        !SafeFile::save(paths.installedUpdateInfo(), infoFile.readAll()))
        return false;
    const UpdateInfo stored = UpdateInfo::readFrom(paths.installedUpdateInfo());
    // When the copied file's version number already equals the leading number of the signed
    // version, the copy stays as saved.
    if (stored.versionNumber() == LeadingNumber(signedVersion)) return true;
    // Otherwise the copy's upgrade/ver entry is overwritten with the signed version.
    if (IniFile(paths.installedUpdateInfo())
            .write(QStringLiteral("upgrade"), QStringLiteral("ver"), signedVersion))
        return true;
    // A copy that could not be corrected is removed, so no unsigned version is recorded as
    // installed.
    QFile::remove(paths.installedUpdateInfo());
    return false;
}

bool ProgramUpdate::askBeforeSetup() {
    // From here on a failure is about starting the setup program, so the default failure text
    // changes.
    failureText_ = setupFailed();
    Messages& messages = context_.messages();
    const ProgramPaths& paths = context_.paths();
    if (mode_ == UpdateMode::Manual) {
        // The manual check installs without asking. It only offers to turn the start-up check back
        // on when the stop mark exists, and removes the mark on yes.
        if (QFileInfo::exists(paths.downloadStopMark()) &&
            messages.askYesNo(QStringLiteral("Akarja,hogy ezután a program induláskor "
                                             "automatikusan ellenőrízze, hogy van-e új frissítés?"),
                              QString()))
            QFile::remove(paths.downloadStopMark());
        return true;
    }
    return messages.askYesNo(
        QStringLiteral(
            "Figyelem, a programnak egy új verzióját töltöttem le az internetről!\n"
            "A frissítést telepíteni szeretném!\n"
            "Ha a frissítő program ablaka megjelenik a képernyőn, \n"
            "de a Örvényes program automatikusan nem záródik be,\n"
            "akkor zárja be Ön a Örvényes programot, mert a programfájlokat felül kell írni!\n"
            "Ha a frissítés befejeződött, ismét elindíthatja a programot és dolgozhat!\n"
            "Elindíthatom a telepítést?"),
        QString());
}

void ProgramUpdate::whenFree(std::function<void()> rest) {
    QPointer<ProgramUpdate> self(this);
    // The wrapper drops rest if the run was deleted or ended while it waited.
    std::function<void()> guarded = [self, rest = std::move(rest)] {
        if (self && self->running_) rest();
    };
    // Without a whenUserFree hook, which only the automatic mode sets, rest runs at once.
    if (whenUserFree)
        whenUserFree(std::move(guarded));
    else
        guarded();
}

void ProgramUpdate::failDownload(DownloadOutcome outcome) {
    const Settings& settings = context_.settings();
    switch (outcome) {
        // The callers pass only outcomes other than Stored, so this case only shares the generic
        // download text.
        case DownloadOutcome::Stored:
        case DownloadOutcome::Failed:
            return fail(failureText_);
        case DownloadOutcome::Stopped:
            return finish(Result::Stopped);
        case DownloadOutcome::NotSecure:
            return fail(insecureServer(settings));
        case DownloadOutcome::TooLarge:
            return fail(tooLarge(settings));
        case DownloadOutcome::TimedOut:
            return fail(timedOut(settings));
        case DownloadOutcome::NotAsSigned:
            return fail(notAsSigned());
    }
}

// What was refused is not kept: the next run fetches the archive afresh.
void ProgramUpdate::refuseArchive(const QString& text) {
    QFile::remove(context_.paths().updateArchive());
    fail(text);
}

void ProgramUpdate::fail(const QString& text) {
    failureText_ = text;
    progress_.close();
    // A silenced run ends as Failed without showing anything.
    if (reportOff_) return finish(Result::Failed);
    // The message waits until no command runs, and finish is called only after the user has seen
    // it.
    whenFree([this] {
        context_.messages().show(failureText_, QString(), Msg::Icon::Information);
        finish(Result::Failed);
    });
}

void ProgramUpdate::finish(Result result) {
    // Runs once: a later stop or fail finds running_ false and does nothing.
    if (!running_) return;
    running_ = false;
    if (connection_.dialled()) connection_.hangUp();
    progress_.close();
    // finished is queued, so its handler's deleteLater and endProgram run after this call stack
    // unwinds.
    QMetaObject::invokeMethod(
        this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
}
