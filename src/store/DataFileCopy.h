#pragma once

#include <QString>

// Copying and removing data files together with their rollback journal. A copy
// that died in the middle of a write leaves "<file>-journal" beside the file;
// the file alone then holds pages that were never committed, and only the two
// together are the true content. A journal left beside a file it does not
// belong to would be played back into that file and damage it.
namespace DataFileCopy {

QString journalOf(const QString& dataFile);

// Copies the file and, when there is one, its journal; an older target and its
// journal are removed first. True when the copy holds what the source holds.
bool copy(const QString& source, const QString& target);

// Removes the file and its journal; true when both are gone.
bool remove(const QString& dataFile);

// Puts newContent, a complete data file without a journal, in the place of
// dataFile in one step: a program copy opening dataFile finds either the old
// file or the new one, never none. The old file's journal goes first, as it
// would be played back into the new file. newContent takes dataFile's
// permissions, so that colleagues sharing the folder keep their access.
bool replace(const QString& dataFile, const QString& newContent);

}  // namespace DataFileCopy
