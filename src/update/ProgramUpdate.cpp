#include "update/ProgramUpdate.h"

#include "core/AppContext.h"
#include "core/SafeFile.h"
#include "update/ArjExtract.h"
#include "update/FileFromToday.h"
#include "update/SetupProgram.h"
#include "update/SignedArchive.h"
#include "update/UpdateProgress.h"
#include "update/UpdateServer.h"
#include "update/UpdateVersions.h"
#include "update/WebDownload.h"

#include <QFile>
#include <QFileInfo>

namespace {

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

}  // namespace

ProgramUpdate::ProgramUpdate(AppContext& context, UpdateProgress& progress)
    : context_(context),
      progress_(progress),
      connection_(UpdateServer::address(context.settings())) {}

ProgramUpdate::Result ProgramUpdate::run(UpdateMode mode) {
    failureText_ = downloadFailed();
    reportOff_ = false;
    connected_ = false;
    if (bannerRefresh) bannerRefresh();

    Step step = fetchInformation(mode);
    if (step == Step::Go) step = decide(mode);
    if (step == Step::Go) step = install(mode);
    if (step == Step::Go) step = askBeforeSetup(mode);
    if (step == Step::Go) {
        if (StartSetupProgram(context_.paths())) {
            cleanUp(true);
            return Result::SetupStarted;
        }
        // Not installed after all: the same update is offered at the next check.
        QFile::remove(context_.paths().installedUpdateInfo());
        step = Step::Fail;
    }
    cleanUp(step == Step::Quiet);
    return step == Step::Quiet ? Result::NothingToDo : Result::Failed;
}

bool ProgramUpdate::connect() {
    if (!connected_) connected_ = connection_.connect();
    return connected_;
}

ProgramUpdate::Step ProgramUpdate::fetchInformation(UpdateMode mode) {
    const QString info = context_.paths().updateInfoFile();
    if (mode == UpdateMode::Automatic && FileFromToday(info, context_.clock().today()))
        return Step::Go;
    if (!connect()) return Step::Fail;
    if (!WebDownload(UpdateServer::informationFile(context_.settings()), info)) return Step::Fail;
    return Step::Go;
}

ProgramUpdate::Step ProgramUpdate::decide(UpdateMode mode) {
    // The administrator installs whatever the server has, and always hears of failures.
    if (context_.administrator) return Step::Go;
    const ProgramPaths& paths = context_.paths();
    const UpdateInfo server = UpdateInfo::readFrom(paths.updateInfoFile());
    reportOff_ = server.silent;
    if (!QFileInfo::exists(paths.installedUpdateInfo())) return Step::Go;
    const UpdateInfo installed = UpdateInfo::readFrom(paths.installedUpdateInfo());
    if (installed.versionNumber() < server.versionNumber()) return Step::Go;
    if (mode == UpdateMode::Automatic) return Step::Quiet;
    const bool install = context_.messages().askYesNo(
        ManualInstallQuestion(ProgramVersionNumber(), server),
        QStringLiteral("Figyelem! Biztos, hogy telepítsem a letöltött anyagot?"), Msg::Answer::No);
    return install ? Step::Go : Step::Quiet;
}

ProgramUpdate::Step ProgramUpdate::install(UpdateMode) {
    if (!connect()) return Step::Fail;
    const ProgramPaths& paths = context_.paths();
    progress_.show(
        QStringLiteral("Frissítés letöltése folyamatban...\nez pár percig is eltarthat!"), 8);
    const SignedArchive archive{UpdateServer::updateArchive(context_.settings()),
                                paths.updateArchive()};
    if (!archive.downloadArchive()) return Step::Fail;
    progress_.close();

    failureText_ = unpackFailed();
    if (!archive.downloadAndVerifySignature(paths)) return Step::Fail;
    // A setup program left from an earlier update must not pass for this one's.
    if (QFileInfo::exists(paths.setupProgram()) && !QFile::remove(paths.setupProgram()))
        return Step::Fail;
    if (!ArjExtract(paths.updateArchive(), paths.upgradeFolder())) return Step::Fail;
    if (!QFileInfo::exists(paths.setupProgram())) return Step::Fail;
    return Step::Go;
}

ProgramUpdate::Step ProgramUpdate::askBeforeSetup(UpdateMode mode) {
    const ProgramPaths& paths = context_.paths();
    QFile infoFile(paths.updateInfoFile());
    if (!infoFile.open(QIODevice::ReadOnly) ||
        !SafeFile::save(paths.installedUpdateInfo(), infoFile.readAll()))
        return Step::Fail;
    infoFile.close();
    failureText_ = setupFailed();
    Messages& messages = context_.messages();

    if (mode == UpdateMode::Manual) {
        if (QFileInfo::exists(paths.downloadStopMark()) &&
            messages.askYesNo(QStringLiteral("Akarja,hogy ezután a program induláskor "
                                             "automatikusan ellenőrízze, hogy van-e új frissítés?"),
                              QString()))
            QFile::remove(paths.downloadStopMark());
        return Step::Go;
    }
    const bool start = messages.askYesNo(
        QStringLiteral(
            "Figyelem, a programnak egy új verzióját töltöttem le az internetről!\n"
            "A frissítést telepíteni szeretném!\n"
            "Ha a frissítő program ablaka megjelenik a képernyőn, \n"
            "de a Örvényes program automatikusan nem záródik be,\n"
            "akkor zárja be Ön a Örvényes programot, mert a programfájlokat felül kell írni!\n"
            "Ha a frissítés befejeződött, ismét elindíthatja a programot és dolgozhat!\n"
            "Elindíthatom a telepítést?"),
        QString());
    if (start) return Step::Go;
    // Offered again at the next check.
    QFile::remove(paths.installedUpdateInfo());
    return Step::Quiet;
}

void ProgramUpdate::cleanUp(bool quietly) {
    if (connection_.dialled()) connection_.hangUp();
    progress_.close();
    if (!quietly && !reportOff_)
        context_.messages().show(failureText_, QString(), Msg::Icon::Information);
}
