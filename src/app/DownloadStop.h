#pragma once

class ProgramPaths;
class QDate;

// The stop mark of automatic update checks, "downstop.txt" in the Html folder.
// While it exists no automatic check runs at start-up and the banner pane is
// not shown again after commands.

// Writes the day into the mark ("STOPDATE", key yyyy.mm.dd, "download
// stopped"), creating the file when needed. False when it cannot be written.
bool WriteDownloadStop(const ProgramPaths& paths, const QDate& today);

bool DownloadStopped(const ProgramPaths& paths);
