#include "app/DataFileCheck.h"

#include "core/AppContext.h"
#include "maintenance/DbMaintenance.h"
#include "maintenance/LeftLockFile.h"
#include "store/DataFileCopy.h"
#include "store/DataFileLock.h"
#include "store/FileChecks.h"
#include "store/OpenDataFile.h"

#include <QFile>
#include <QThread>
#include <optional>

namespace {

// The lock file is looked at this many more times before it counts as left
// behind: another copy may be just creating it or just removing it.
constexpr int kRetests = 20;

struct DataFile {
    QString path;
    // A shared file of the data folder, used by other program copies too.
    bool shared = false;
};

std::optional<DataFile> dataFileOf(const AppContext& context, const QString& folder,
                                   const QString& name) {
    const ProgramPaths& paths = context.paths();
    if (name == QLatin1String("Lapok")) return DataFile{ProgramPaths::lapokDbIn(folder), true};
    if (name == QLatin1String("Blokkod")) return DataFile{ProgramPaths::blokkodDbIn(folder), true};
    if (name == QLatin1String("KMT")) return DataFile{paths.kmtDb(), false};
    if (name == QLatin1String("Feteor")) return DataFile{paths.feteorDb(), false};
    return std::nullopt;
}

// A lock file counts as left behind by an irregular exit only while no running
// copy holds it: a colleague simply working on the shared file holds it.
bool lockFileLeftBehind(const QString& dataFile) {
    const QString lockFile = DataFileLock::lockFilePathOf(dataFile);
    for (int test = 0; test <= kRetests; ++test) {
        if (!QFile::exists(lockFile) || DataFileLock::heldByRunningCopy(dataFile)) return false;
        if (test < kRetests) QThread::msleep(1);
    }
    return true;
}

// Keeps the damaged file's content before anything changes it; an older
// safety copy of the same name is replaced.
bool makeSafetyCopy(AppContext& context, const QString& name, const QString& dataFile) {
    if (!fileExists(dataFile)) return true;
    return DataFileCopy::copy(dataFile, context.paths().safetyCopy(name));
}

bool restoreFromTemplate(AppContext& context, const QString& name, const QString& dataFile) {
    const QString blank = context.paths().blankTemplate(name + QStringLiteral(".mdb"));
    // Without a template the damaged file is better kept than deleted.
    if (!fileExists(blank)) return false;
    if (!makeSafetyCopy(context, name, dataFile)) return false;
    if (!RemoveLeftLockFile(dataFile)) return false;
    return DataFileCopy::copy(blank, dataFile);
}

bool repairShared(AppContext& context, const QString& name, const QString& dataFile) {
    const bool agreed = context.messages().askYesNo(
        QStringLiteral("FIGYELEM!!! A %1.MDB SZABÁLYTALAN KILÉPÉS MIATT JAVÍTÁSRA SZORUL! A "
                       "művelet megkezdése előtt más felhasználók lépjenek ki a programból!\n"
                       "KEZDHETEM A JAVÍTÁST?")
            .arg(name),
        QStringLiteral("FIGYELEM! Központi adatbázis művelet!"), Msg::Answer::No);
    if (!agreed) return false;
    if (!makeSafetyCopy(context, name, dataFile)) return false;
    if (!RemoveLeftLockFile(dataFile)) return false;
    if (!DbRepair(context, dataFile, false)) return false;
    if (!DbCompact(context, name, dataFile, false)) return false;
    { const Database db = openDataFile(context, dataFile); }
    return !QFile::exists(DataFileLock::lockFilePathOf(dataFile));
}

}  // namespace

bool CheckDataFile(AppContext& context, const QString& folder, const QString& name) {
    const std::optional<DataFile> file = dataFileOf(context, folder, name);
    if (file && !lockFileLeftBehind(file->path)) return true;
    bool usable = false;
    try {
        if (file)
            usable = file->shared ? repairShared(context, name, file->path)
                                  : restoreFromTemplate(context, name, file->path);
    } catch (...) {
        usable = false;
    }
    if (usable) return true;
    context.messages().error(
        QStringLiteral("A %1.mdb sérült, helyreállítása nem sikerült!").arg(name),
        QStringLiteral("Figyelem"));
    return false;
}
