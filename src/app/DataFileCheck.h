#pragma once

#include "store/Database.h"

#include <QString>

class AppContext;

// The login's damage check of one data file. A lock file that stays beside the
// file means the last program copy using it ended irregularly. A file of this
// program copy ("KMT", "Feteor") is then put aside and replaced by its template
// without a question; a shared file of the data folder ("Lapok", "Blokkod") is
// repaired and compacted when the user agrees. Both keep a safety copy in
// KMT/Backup first. False, after "A <name>.mdb sérült, helyreállítása nem
// sikerült!", when the file could not be made usable.
//
// folder is the data folder for the shared files and the KMT folder of the
// program folder for the program copy's own.
bool CheckDataFile(AppContext& context, const QString& folder, const QString& name);

// Whose a data file is, which decides what the user can do about a fault: a
// shared file comes back from a backup, a program copy's own from its template.
enum class DataFileOwner { Shared, ProgramCopy };

// Whether the program can work in an existing folder: false, after a message
// naming the folder, when no new file can be made in it (the lock files and
// the engine's journal need that). A missing folder passes; it is still to be made.
bool CheckFolderWritable(AppContext& context, const QString& folder, DataFileOwner owner);

// Whether an operation can rely on a data file, tried as diagnoseDataFile does.
// False after one message that names the file (or its folder), says what is
// wrong and what to do, with the engine's words, if any, as the last line.
bool CheckDataFileUsable(AppContext& context, const QString& path, DataFileOwner owner,
                         Database::OpenMode mode, const QString& requiredTable = QString());
