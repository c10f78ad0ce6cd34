#pragma once

#include <QStringList>
#include <functional>

class ProgramPaths;

class Messages;

// The user manual's files in the program folder's help folder that exist, in
// the order they are offered to the desktop. On Windows the Word document
// first, its PDF twin for a desktop without a word processor. Elsewhere the
// PDF first: the desktop's opener there reports success for a document no
// installed program reads, so the twin would never be tried, while a PDF
// reader comes with every desktop.
QStringList ManualFiles(const ProgramPaths& paths);

// Hands the manual to the desktop's viewer (openWithDesktop tells whether a
// viewer took the file), the next file when no viewer takes the first. A
// missing manual, or one no viewer takes, is reported with what to do.
bool OpenManual(const ProgramPaths& paths, Messages& messages,
                const std::function<bool(const QString& file)>& openWithDesktop);
