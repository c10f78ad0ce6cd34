#pragma once

#include <QString>

class AppContext;

// Repair and compaction of one data file, used by the main window's "Szervíz"
// menu and, without messages, by the login's recovery after an irregular exit.
// A file another program copy holds open is neither repaired nor compacted.

// Rebuilds the file's indexes and checks its structure. With showMessages the
// result is reported ("A(z) [path] adatbázis javítása sikerült!" or "…nem
// sikerült!"). An empty path counts as done.
bool DbRepair(AppContext& context, const QString& path, bool showMessages);

// Compacts the file through a backup copy (KMT/Backup/<shortName>.Bak, kept) and
// a working copy (<shortName>.Bak in the program folder, removed on success).
// With showMessages the result is reported naming shortName.
bool DbCompact(AppContext& context, const QString& shortName, const QString& path,
               bool showMessages);

// The result messages of a repair and of a compaction, and how they are shown:
// for callers that show them only after their progress window is closed.
QString DbRepairResultText(const QString& path, bool repaired);
QString DbCompactResultText(const QString& shortName, bool compacted);
void DbMaintenanceReport(AppContext& context, const QString& text);

// A register on a database server has no files of its own to mend or to
// compact: the server keeps them sound. What the two menu entries do there
// instead, each on both parts at once, with the result in a message text:
// the check reads every table and rebuilds the indexes (REINDEX), taking the
// register alone as the repair takes a file; the upkeep frees the room of
// deleted rows and renews the statistics (VACUUM ANALYZE) while others work on.
QString ServerCheckResultText(AppContext& context);
QString ServerUpkeepResultText(AppContext& context);
