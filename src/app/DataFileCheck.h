#pragma once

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
