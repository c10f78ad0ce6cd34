#pragma once

#include "maintenance/DataFileKind.h"
#include "maintenance/FileCopyProgress.h"

#include <QList>
#include <QLocale>
#include <QString>

class AppContext;
class ProgramPaths;

// One data file of a backup.
struct BackupFile {
    int number = 0;       // its place in the order of copying, from 1
    QString dataFile;     // the file the program works on
    QString archiveName;  // its copy's name in the backup folder
    QString shortName;    // names its safety copy
    DataFileKind kind = DataFileKind::Register;
};

// LAPOK.MDB, Feteor.mdb and BLOKKOD.MDB, in the order they are copied.
QList<BackupFile> BackupFiles(const ProgramPaths& paths);

// The backup folder remembered in CEGNET.INI, in native spelling; the program
// folder's KMT\Backup while none is remembered.
QString RememberedBackupFolder(const AppContext& context);
void RememberBackupFolder(const AppContext& context, const QString& folder);

// What the backup dialog shows while the files are copied.
class BackupView : public CopyProgress {
  public:
    virtual void showFiles(const QString& source, const QString& target) = 0;
};

// The backup of the three data files into a folder and their restore from it,
// with every question and message. Both hold all three files exclusively from
// the first copy to the last, so no other program copy works on them half
// copied; a file another copy has open stops the run before anything is copied.
//
// A restore first copies every archive beside its data file and checks it;
// only when all are sound data files of their kind does it put them in place,
// each in one step, keeping what it replaced in KMT\Backup. A damaged or
// missing archive leaves the current data as it was.
class BackupRestore {
  public:
    enum class Result {
        Done,         // every file copied (or left as it was at the user's wish)
        Stopped,      // the user said No before anything was copied
        CloseDialog,  // the user declined the last restore question
        Failed,       // reported to the user; see the class comment for what stays
    };

    // folder is the backup folder as the user sees it; removable asks for
    // each disk before its file is copied.
    BackupRestore(AppContext& context, BackupView& view, QString folder, bool removable,
                  QLocale locale = QLocale());

    // A script's run (orvenyes-cli): the command line is the user's consent, so
    // no question is asked, no disk is asked for, and an existing archive is
    // replaced only by a data file's copy. Messages are still reported.
    void setUnattended();

    Result backup();
    // Only for the administrator login; refused without a word otherwise.
    Result restore();

    QString archivePath(const BackupFile& file) const;
    // Where a restore copies an archive before it replaces the data file.
    static QString stagingPathOf(const BackupFile& file);

  private:
    struct Staged;
    Result runBackup();
    Result runRestore();
    bool stage(const BackupFile& file, QList<Staged>& staged);
    bool putInPlace(const QList<Staged>& staged);
    void askForDisk(const QString& which);
    bool askStart();
    Result fail();

    AppContext& context_;
    BackupView& view_;
    QString folder_;
    bool removable_;
    bool unattended_ = false;
    FileCopyProgress copier_;
};
