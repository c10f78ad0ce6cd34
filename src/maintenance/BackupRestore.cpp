/*
 * Backs up and restores the three data files that BackupFiles lists, between their live paths and
 * an archive folder. Both directions first take exclusive locks on all three files. Backup copies
 * each file to its archive name. Restore copies each archive to a staging file beside its data
 * file and checks that copy. Only after every file is staged does it make safety copies of the
 * live files and swap the staged copies in, copying the safety copies back if any swap fails.
 * Exceptions and failures end in the same failure message.
 */
#include "maintenance/BackupRestore.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "store/DataFileCopy.h"
#include "store/DataFileLock.h"
#include "store/DbError.h"
#include "store/KeptDataFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <memory>
#include <vector>

namespace {

const QString kQuestionTitle = QStringLiteral("FIGZELEM! Központi adatbázis művelet!");
const QString kIniSection = QStringLiteral("SaveDatabase");

// Paths in user messages are shown with the platform's separators.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The three data files held exclusively for one run: no other program copy can
// open them meanwhile, nor can this one hold them while they are replaced.
class ExclusiveHold {
  public:
    // False at the first file that cannot be had; blocked() names it.
    bool take(const QList<BackupFile>& files) {
        // Locks are taken in list order. Those already taken stay in locks_ after a failure until
        // the hold itself is destroyed.
        for (const BackupFile& file : files) {
            auto lock =
                DataFileLock::acquire(file.dataFile, DataFileLock::Mode::Exclusive, &reason_);
            if (!lock) {
                blocked_ = file.dataFile;
                return false;
            }
            locks_.push_back(std::move(lock));
        }
        return true;
    }

    // A file held by another running copy gets a plea for everyone to quit. Any other cause gets
    // the lock engine's reason appended.
    void report(Messages& messages) const {
        if (DataFileLock::heldByRunningCopy(blocked_))
            messages.error(QStringLiteral("A(z) [%1] adatfájlt egy másik programpéldány használja, "
                                          "ezért most nem másolható! Kérem, mindenki lépjen ki a "
                                          "programból, és próbálja újra.")
                               .arg(native(blocked_)),
                           Messages::warningTitle());
        else
            messages.error(
                QStringLiteral("A(z) [%1] adatfájl nem foglalható le kizárólagos használatra!")
                        .arg(native(blocked_)) +
                    EngineReasonLine(reason_),
                Messages::warningTitle());
    }

  private:
    // Held for the hold's lifetime, which is the rest of the backup or restore run that made it.
    std::vector<std::unique_ptr<DataFileLock>> locks_;
    QString blocked_;
    QString reason_;
};

}  // namespace

// A data file paired with the staging copy that will replace it.
struct BackupRestore::Staged {
    BackupFile file;
    QString copy;
};

// Fixed order 1, 2, 3. The number appears in the disk prompt, the archive name is the file's name
// in the folder, the short name selects its safety copy and the kind selects the soundness check.
QList<BackupFile> BackupFiles(const ProgramPaths& paths) {
    return {{1, paths.lapokDb(), QStringLiteral("Lapok.md_"), QStringLiteral("Lapok"),
             DataFileKind::Register},
            {2, paths.feteorDb(), QStringLiteral("Feteor.md_"), QStringLiteral("Feteor"),
             DataFileKind::Teaor},
            {3, paths.blokkodDb(), QStringLiteral("Blokkod.md_"), QStringLiteral("Blokkod"),
             DataFileKind::Blocks}};
}

// An empty setting after trimming falls back to the default backup folder, in native form.
QString RememberedBackupFolder(const AppContext& context) {
    const QString folder = IniFile::nullTrim(
        IniFile(context.paths().networkIni())
            .read(kIniSection, QStringLiteral("SaveDatabase"), QStringLiteral(" "), 81));
    return folder.isEmpty() ? native(context.paths().backupFolder()) : folder;
}

void RememberBackupFolder(const AppContext& context, const QString& folder) {
    context.supportLib().writeIni(kIniSection, QStringLiteral("SaveDataBase"), folder,
                                  context.paths().networkIni());
}

BackupRestore::BackupRestore(AppContext& context, BackupView& view, QString folder, bool removable,
                             QLocale locale)
    : context_(context),
      view_(view),
      folder_(std::move(folder)),
      removable_(removable),
      copier_(context.messages(), view, std::move(locale)) {}

// The folder may hold native separators, so it is converted before joining; "D:\Mentes" with
// "Lapok.md_" gives "D:/Mentes/Lapok.md_".
QString BackupRestore::archivePath(const BackupFile& file) const {
    return QDir(QDir::fromNativeSeparators(folder_)).filePath(file.archiveName);
}

QString BackupRestore::stagingPathOf(const BackupFile& file) {
    return file.dataFile + QStringLiteral(".visszatoltes");
}

// Unattended runs ask no questions and never prompt for disks.
void BackupRestore::setUnattended() {
    unattended_ = true;
    removable_ = false;
    copier_.setUnattended(true);
}

// Any exception becomes the failure message and Result::Failed.
BackupRestore::Result BackupRestore::backup() {
    try {
        return runBackup();
    } catch (...) {
        return fail();
    }
}

// Non-administrators get Stopped without any message.
BackupRestore::Result BackupRestore::restore() {
    if (!context_.administrator) return Result::Stopped;
    try {
        return runRestore();
    } catch (...) {
        return fail();
    }
}

// The default answer is No, so a careless Enter does not start the run.
bool BackupRestore::askStart() {
    if (unattended_) return true;
    return context_.messages().askYesNo(
        QStringLiteral("A művelet megkezdése előt mindenki lépjen ki a programból! KEZDHETEM AZ "
                       "ARCHIVÁLÁST?"),
        kQuestionTitle, Msg::Answer::No);
}

void BackupRestore::askForDisk(const QString& which) {
    if (removable_)
        context_.messages().show(QStringLiteral("Kérem tegye be a(z) %1 lemezt").arg(which),
                                 QStringLiteral("Adatarchiválás"), Msg::Icon::Information);
}

// Backup and restore share this single failure message.
BackupRestore::Result BackupRestore::fail() {
    context_.messages().show(QStringLiteral("HIBA! Sajnos az archiválás nem sikerült!"),
                             Messages::programTitle(), Msg::Icon::Information);
    return Result::Failed;
}

BackupRestore::Result BackupRestore::runBackup() {
    Messages& messages = context_.messages();
    if (!askStart()) return Result::Stopped;
    const QList<BackupFile> files = BackupFiles(context_.paths());
    const BusyScope busy(context_.busyIndicator());
    ExclusiveHold hold;
    // No file is copied unless all three are locked.
    if (!hold.take(files)) {
        hold.report(messages);
        return fail();
    }
    for (const BackupFile& file : files) {
        askForDisk(QString::number(file.number));
        const QString target = archivePath(file);
        view_.showFiles(file.dataFile, target);
        const FileCopyProgress::Result copied = copier_.run(file.dataFile, target);
        // A failed copy leaves an earlier archive of that name in place, which
        // must not pass for this backup.
        if (copied.outcome == FileCopyProgress::Outcome::Failed || !QFileInfo::exists(target)) {
            // The run stops at the first failed file. Archives already written for earlier files
            // stay in the folder.
            messages.ask({QStringLiteral("A célfájl %1 mentése nem sikerült!").arg(native(target)),
                          QStringLiteral("Figyelem!"), Msg::Icon::Question,
                          Msg::Buttons::CancelTryContinue, Msg::Answer::Cancel});
            return fail();
        }
    }
    messages.show(QStringLiteral("Gratulálunk! Az archiválás sikeresen végetért!"),
                  Messages::programTitle(), Msg::Icon::Information);
    return Result::Done;
}

BackupRestore::Result BackupRestore::runRestore() {
    Messages& messages = context_.messages();
    if (!askStart()) return Result::Stopped;
    if (!unattended_ &&
        !messages.askYesNo(
            QStringLiteral(
                "Vigyázat, ez egy nagyon veszélyes művelet !!! Biztos Biztos Biztos !!?"),
            kQuestionTitle, Msg::Answer::No, true))
        return Result::Stopped;
    // Declining this second warning returns CloseDialog, not Stopped.
    if (!unattended_ &&
        !messages.askYesNo(QStringLiteral("FIGYELEM! Az eredeti adatok felülíródnak. Folytatja?"),
                           QStringLiteral("FIGYELEM !!!"), Msg::Answer::Yes, false,
                           Msg::Icon::Exclamation))
        return Result::CloseDialog;

    const QList<BackupFile> files = BackupFiles(context_.paths());
    const BusyScope busy(context_.busyIndicator());
    ExclusiveHold hold;
    if (!hold.take(files)) {
        hold.report(messages);
        return fail();
    }
    QList<Staged> staged;
    // Whatever is left of the copies when the run ends, put in place or not, goes.
    const auto cleanUp = qScopeGuard([&staged] {
        for (const Staged& entry : staged) DataFileCopy::remove(entry.copy);
    });
    // Every archive is staged and checked before any live file is touched, so a failure here
    // leaves all live files unchanged.
    for (const BackupFile& file : files) {
        askForDisk(file.archiveName + QStringLiteral(" feliratú"));
        if (!stage(file, staged)) return fail();
    }
    if (!putInPlace(staged)) return fail();
    messages.show(QStringLiteral("Gratulálunk! Az archiválás sikeresen végetért!"),
                  Messages::programTitle(), Msg::Icon::Information);
    return Result::Done;
}

// Returns true when the file was staged or the user declined it. It returns false when the archive
// is missing or unsound, or when the staging file cannot be cleared or written.
bool BackupRestore::stage(const BackupFile& file, QList<Staged>& staged) {
    const QString archive = archivePath(file);
    view_.showFiles(archive, file.dataFile);
    const auto refuseArchive = [&] {
        context_.messages().error(
            QStringLiteral("A(z) [%1] archív állomány hiányzik, sérült, vagy nem a(z) %2 mentése! "
                           "A visszatöltés elmaradt, az eredeti adatok nem változtak.")
                .arg(native(archive), QFileInfo(file.dataFile).fileName()),
            Messages::warningTitle());
        return false;
    };
    if (!QFileInfo(archive).isFile()) return refuseArchive();
    // Declined: this data file stays as it is, the others are restored.
    if (!unattended_ && !copier_.confirmOverwrite(file.dataFile)) return true;

    const QString copy = stagingPathOf(file);
    // A copy an interrupted restore left behind, with any journal of its check.
    if (!DataFileCopy::remove(copy)) return false;
    if (copier_.copy(archive, copy).outcome != FileCopyProgress::Outcome::Copied) return false;
    // The copy is recorded before the check, so the scope guard removes it even when the check
    // refuses it.
    staged << Staged{file, copy};
    return IsSoundDataFile(context_, copy, file.kind) || refuseArchive();
}

// Two passes: safety copies of all live files first, then the swaps. A missing safety copy thus
// stops the run before any file is replaced.
bool BackupRestore::putInPlace(const QList<Staged>& staged) {
    const ProgramPaths& paths = context_.paths();
    QDir().mkpath(paths.backupFolder());
    for (const Staged& entry : staged) {
        const QString live = entry.file.dataFile;
        const QString safety = paths.restoreSafetyCopy(entry.file.shortName);
        // A live file that does not exist gets no safety copy and does not stop the run.
        if (QFileInfo::exists(live) && !DataFileCopy::copy(live, safety)) {
            context_.messages().error(
                QStringLiteral("A(z) [%1] adatfájlról nem készült biztonsági másolat (%2), ezért a "
                               "visszatöltés elmaradt, az eredeti adatok nem változtak.")
                    .arg(native(live), native(safety)),
                Messages::warningTitle());
            return false;
        }
    }
    // Pointers into staged, which is not changed while they are used.
    QList<const Staged*> replaced;
    for (const Staged& entry : staged) {
        // The reference lists keep Feteor.mdb open between reads, and Windows
        // does not replace a file while a connection holds it.
        KeptDataFiles::of(context_).close(entry.file.dataFile);
        if (DataFileCopy::replace(entry.file.dataFile, entry.copy)) {
            replaced << &entry;
            continue;
        }
        // All or nothing: the files replaced so far get their content back.
        for (const Staged* back : replaced)
            DataFileCopy::copy(paths.restoreSafetyCopy(back->file.shortName), back->file.dataFile);
        context_.messages().error(
            QStringLiteral("A(z) [%1] adatfájl cseréje nem sikerült, a visszatöltés elmaradt, az "
                           "eredeti adatok nem változtak.")
                .arg(native(entry.file.dataFile)),
            Messages::warningTitle());
        return false;
    }
    return true;
}
