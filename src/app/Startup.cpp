/*
 * Runs the program's start in a fixed order: help file, rights database, program-wide state,
 * folders, templates, the splash and check windows, then the login. A missing rights database or a
 * missing kmt or report folder ends the run at once. Failures to create folders or copy templates
 * are reported but do not stop the run. Each start-up window is loaded, handed to windowLoaded,
 * and closed.
 */
#include "app/Startup.h"

#include "app/ServiceWord.h"
#include "app/frmKezdes.h"
#include "app/frmSplash.h"
#include "core/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

bool Startup::run() {
    registerHelpFile();
    // The rights database is checked before any state is set or any folder touched; its absence
    // ends the program with a message.
    if (!kmtDbPresent()) return false;
    setProgramState();
    const ProgramPaths& paths = context_.paths();
    if (!folderPresent(paths.kmtFolder())) return false;
    if (!folderPresent(paths.reportFolder())) return false;
    // A backup folder that cannot be made is reported, but the start goes on.
    createFolder(paths.backupFolder());
    // Without the Blank folder every template copy would fail on its own; one report is enough.
    if (createFolder(paths.blankFolder())) copyTemplates();
    showSplash();
    showChecks();
    // Without an openLogin hook nothing can let a user in, so the run ends false.
    return openLogin ? openLogin() : false;
}

void Startup::registerHelpFile() const {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty("HelpFile", context_.paths().helpFile());
}

bool Startup::kmtDbPresent() {
    if (QFileInfo(context_.paths().kmtDb()).isFile()) return true;
    context_.messages().error(
        QStringLiteral("Nem találom a jogosultság adatbázis. Viszontlátásra!"),
        QStringLiteral("HIBA"), true);
    return false;
}

// Everything is reset so the run starts with no data folder, no user signed in, and no
// administrator rights; the service word and working year are built from the clock's today.
void Startup::setProgramState() {
    const QDate today = context_.clock().today();
    context_.serviceWord = ServiceWord(today, context_.settings());
    context_.workingYear = WorkingYear(today);
    context_.menuBusy = false;
    context_.paths().setDataFolder(QString());
    context_.loginName.clear();
    context_.loginPassword.clear();
    context_.administrator = false;
    context_.entryCode = 0;
    context_.previousEntryCode = 0;
}

bool Startup::folderPresent(const QString& folder) {
    if (QFileInfo(folder).isDir()) return true;
    reportStartupError(QStringLiteral(" könyvtárak vizsgálata során.\r\nHiányzik a(z) ") +
                       native(folder) + QStringLiteral(" könyvtár"));
    return false;
}

bool Startup::createFolder(const QString& folder) {
    // An existing folder counts as success; QDir::mkdir makes only the last level, so a missing
    // parent folder makes this fail.
    if (QFileInfo(folder).isDir() || QDir().mkdir(folder)) return true;
    reportStartupError(
        QStringLiteral(" könyvtárak létrehozása során.\r\nNem sikerült létrehozni a(z) ") +
        native(folder) + QStringLiteral(" könyvtárat"));
    return false;
}

void Startup::copyTemplates() {
    const ProgramPaths& paths = context_.paths();
    for (const QString& name : ProgramPaths::templateNames()) {
        const QString target = paths.blankTemplate(name);
        // Templates already in the Blank folder are kept, so edited copies are never overwritten.
        if (QFileInfo::exists(target)) continue;
        const QString source = paths.liveProgramFile(name);
        // Each failed copy is reported on its own and the loop goes on with the next template.
        if (QFile::copy(source, target)) continue;
        reportStartupError(QStringLiteral(" sablonok másolása során.\r\nNem sikerült a(z) ") +
                           native(source) + QStringLiteral(" file-t átmásolni ide: ") +
                           native(target));
    }
}

void Startup::showSplash() {
    frmSplash splash(context_.paths());
    splash.load();
    // The hook sees the window after its load has run and before it closes, so tests can inspect
    // it.
    if (windowLoaded) windowLoaded(splash);
    splash.close();
}

void Startup::showChecks() {
    frmKezdes checks(context_);
    checks.load();
    if (windowLoaded) windowLoaded(checks);
    checks.close();
}

// Each place text starts with a space and names the stage, then the folder or file involved.
void Startup::reportStartupError(const QString& place) {
    context_.supportLib().genErrorHandler(place,
                                          QStringLiteral("Kérem hívja a programozókat. Köszönöm."),
                                          context_.paths().errorLogFile());
}
