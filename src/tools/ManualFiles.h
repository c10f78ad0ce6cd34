#pragma once

#include <QStringList>
#include <functional>

class ProgramPaths;

// The user manual's files in the program folder's help folder that exist, in
// the order they are offered to the desktop: the Word document first, its PDF
// twin for a desktop that has no word processor.
QStringList ManualFiles(const ProgramPaths& paths);

// Hands the manual to the desktop's viewer (openWithDesktop tells whether a
// viewer took the file), the next file when no viewer takes the first. A
// missing manual or viewer is no error: nothing happens then.
void OpenManual(const ProgramPaths& paths,
                const std::function<bool(const QString& file)>& openWithDesktop);
