/*
 * Decides at login whether a data file can be used, and mends it when a lock file was left behind.
 * It also builds the user's messages for folder and file faults. CheckDataFile maps a name to a
 * path and an owner and looks for a stale lock. It then either asks the user and repairs a shared
 * file in place, or silently puts the blank template over a program copy's own file; either way a
 * safety copy is made first. CheckFolderWritable and CheckDataFileUsable share the folder text and
 * the fault-to-text mapping, whose advice depends on the owner.
 */
#include "app/DataFileCheck.h"

#include "core/AppContext.h"
#include "maintenance/DbMaintenance.h"
#include "maintenance/LeftLockFile.h"
#include "store/DataFileCopy.h"
#include "store/DataFileLock.h"
#include "store/FileChecks.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <optional>

namespace {

// The lock file is looked at this many more times before it counts as left
// behind: another copy may be just creating it or just removing it.
constexpr int kRetests = 20;

// A data file's full path, and whether other program copies use it too; the flag chooses between a
// repair after asking and a silent template restore.
struct DataFile {
    QString path;
    // A shared file of the data folder, used by other program copies too.
    bool shared = false;
};

// Only these four names map to a file. The shared ones are looked up in the given folder; the
// others come from the program's own paths whatever folder says. Any other name gives no file,
// which CheckDataFile reports as damage.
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
    // Looks up to 21 times, about 1 ms apart. The first look that finds no lock file, or finds it
    // held, returns false. So only a lock that is present and unheld on every look counts as left
    // behind.
    for (int test = 0; test <= kRetests; ++test) {
        if (!QFile::exists(lockFile) || DataFileLock::heldByRunningCopy(dataFile)) return false;
        if (test < kRetests) QThread::msleep(1);
    }
    return true;
}

// Keeps the damaged file's content before anything changes it; an older
// safety copy of the same name is replaced.
bool makeSafetyCopy(AppContext& context, const QString& name, const QString& dataFile) {
    // A missing file has nothing worth keeping, so this step passes.
    if (!fileExists(dataFile)) return true;
    return DataFileCopy::copy(dataFile, context.paths().safetyCopy(name));
}

// Rebuilds a program copy's own file: keep a safety copy, drop the stale lock, then copy the blank
// template over the file. The first step that fails returns false, and the later steps are not
// done.
bool restoreFromTemplate(AppContext& context, const QString& name, const QString& dataFile) {
    const QString blank = context.paths().blankTemplate(name + QStringLiteral(".mdb"));
    // Without a template the damaged file is better kept than deleted.
    if (!fileExists(blank)) return false;
    if (!makeSafetyCopy(context, name, dataFile)) return false;
    if (!RemoveLeftLockFile(dataFile)) return false;
    return DataFileCopy::copy(blank, dataFile);
}

// Mends a shared file only after the user agrees, with No as the default answer, because other
// users must have left the program first.
bool repairShared(AppContext& context, const QString& name, const QString& dataFile) {
    const bool agreed = context.messages().askYesNo(
        QStringLiteral("FIGYELEM!!! A %1.MDB SZABÁLYTALAN KILÉPÉS MIATT JAVÍTÁSRA SZORUL! A "
                       "művelet megkezdése előtt más felhasználók lépjenek ki a programból!\n"
                       "KEZDHETEM A JAVÍTÁST?")
            .arg(name),
        QStringLiteral("FIGYELEM! Központi adatbázis művelet!"), Msg::Answer::No);
    if (!agreed) return false;
    // The order matters: the damaged content is saved before the lock is removed and before repair
    // and compaction rewrite the file. Each step that fails ends with false.
    if (!makeSafetyCopy(context, name, dataFile)) return false;
    if (!RemoveLeftLockFile(dataFile)) return false;
    if (!DbRepair(context, dataFile, false)) return false;
    if (!DbCompact(context, name, dataFile, false)) return false;
    { const Database db = openDataFile(context, dataFile); }
    return !QFile::exists(DataFileLock::lockFilePathOf(dataFile));
}

}  // namespace

// Returns true at once when the name is known and no stale lock is found. Otherwise a repair or
// restore is tried, and any exception it throws counts as failure. Every failure, an unknown name
// included, shows the damage message and returns false.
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
        Messages::warningTitle());
    return false;
}

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The advice depends on the owner: a shared data folder can be swapped for another one, the
// program's own folder cannot.
QString folderNotWritable(const QString& folder, DataFileOwner owner) {
    return QStringLiteral("A(z) %1 könyvtár nem írható, ezért a program nem tud benne dolgozni!\n")
               .arg(native(folder)) +
           (owner == DataFileOwner::Shared
                ? QStringLiteral("Kérjen írási jogot a rendszergazdától, vagy válasszon másik "
                                 "adatbázis könyvtárat!")
                : QStringLiteral("Kérjen írási jogot a rendszergazdától a program könyvtárára!"));
}

// What is wrong, then what to do. A program copy's own file is mended by its
// template in the Blank folder; a shared one by the last backup.
QString faultText(const AppContext& context, const QString& path, DataFileOwner owner,
                  DataFileFault fault) {
    const bool shared = owner == DataFileOwner::Shared;
    const QString file = native(path);
    const QString folder = native(QFileInfo(path).path());
    // Built for every fault, but used only by the program-copy branches of Missing, NotAFile and
    // NotADataFile; it names the file of the same name in the blank template folder.
    const QString copyTemplate =
        QStringLiteral("Másolja a helyére a(z) %1 fájlt, vagy hívja a programozót!")
            .arg(native(context.paths().blankTemplate(QFileInfo(path).fileName())));
    switch (fault) {
        // No fault has no text; it falls through to the empty string at the end.
        case DataFileFault::None:
            break;
        case DataFileFault::FolderMissing:
            return QStringLiteral("A(z) %1 könyvtár nem található, vagy nem elérhető!\n")
                       .arg(folder) +
                   (shared
                        ? QStringLiteral("Ellenőrizze, hogy a könyvtár (például a hálózati "
                                         "meghajtó) elérhető-e, majd próbálja újra!")
                        : QStringLiteral("Telepítse újra a programot, vagy hívja a programozót!"));
        case DataFileFault::Missing:
            return QStringLiteral("A(z) %1 adatbázis nem található!\n").arg(file) +
                   (shared ? QStringLiteral("Ellenőrizze, hogy jó adatbázis könyvtárat adott-e "
                                            "meg, vagy töltse vissza az adatbázist a mentésből!")
                           : copyTemplate);
        case DataFileFault::NotAFile:
            return QStringLiteral("A(z) %1 nem adatbázis, hanem könyvtár!\n").arg(file) +
                   (shared ? QStringLiteral("Nevezze át ezt a könyvtárat, és tegye a helyére az "
                                            "adatbázist (például a mentésből)!")
                           : copyTemplate);
        case DataFileFault::FolderNotWritable:
            // Names the file's folder rather than the file, with the same owner-dependent advice
            // as CheckFolderWritable.
            return folderNotWritable(QFileInfo(path).path(), owner);
        case DataFileFault::FileNotWritable:
            return QStringLiteral(
                       "A(z) %1 adatbázis csak olvasható, ezért a program nem tud vele "
                       "dolgozni!\nKérjen írási jogot a rendszergazdától!")
                .arg(file);
        case DataFileFault::NotADataFile:
            return QStringLiteral("A(z) %1 sérült, vagy nem a program adatbázisa!\n").arg(file) +
                   (shared ? QStringLiteral("Töltse vissza az adatbázist a legutóbbi mentésből, "
                                            "vagy hívja a programozót!")
                           : copyTemplate);
        // The password advice is the same for both owners and points to the network settings file.
        case DataFileFault::WrongPassword:
            return QStringLiteral(
                       "A(z) %1 adatbázis jelszava nem egyezik a program beállításában "
                       "megadott adatbázis-jelszóval!\nEllenőrizze a(z) %2 fájl "
                       "'Beállítások' részének 'DatabasePassword' értékét, vagy hívja "
                       "a programozót!")
                .arg(file, native(context.paths().networkIni()));
        case DataFileFault::InUse:
            // For a shared file another user holds it; for the program copy's own file, another
            // instance started from the same folder does.
            return shared ? QStringLiteral(
                                "A(z) %1 adatbázist egy másik felhasználó "
                                "kizárólagosan használja!\nVárja meg, amíg befejezi a "
                                "műveletet, majd próbálja újra!")
                                .arg(file)
                          : QStringLiteral(
                                "A(z) %1 adatbázist a program egy másik, ugyanebből a "
                                "könyvtárból indított példánya használja!\nLépjen ki "
                                "a másik példányból, majd próbálja újra!")
                                .arg(file);
        case DataFileFault::Unreadable:
            return QStringLiteral(
                       "A(z) %1 adatbázis nem nyitható meg!\nEllenőrizze, hogy "
                       "elérhető-e, és van-e rá jogosultsága, vagy hívja a "
                       "programozót!")
                .arg(file);
    }
    return {};
}

}  // namespace

bool CheckFolderWritable(AppContext& context, const QString& folder, DataFileOwner owner) {
    // A missing folder and a folder that takes new files both pass; only an existing folder that
    // refuses new files is reported.
    if (!folderExists(folder) || folderTakesNewFiles(folder)) return true;
    context.messages().error(folderNotWritable(folder, owner), Messages::warningTitle(), true);
    return false;
}

bool CheckDataFileUsable(AppContext& context, const QString& path, DataFileOwner owner,
                         Database::OpenMode mode, const QString& requiredTable) {
    // diagnoseDataFile does the trying; this only turns its fault into one message, with the
    // engine's reason line added at the end.
    const DataFileDiagnosis diagnosis = diagnoseDataFile(context, path, mode, requiredTable);
    if (diagnosis.fault == DataFileFault::None) return true;
    context.messages().error(
        faultText(context, path, owner, diagnosis.fault) + EngineReasonLine(diagnosis.engineReason),
        Messages::warningTitle(), true);
    return false;
}
