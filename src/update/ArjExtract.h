#pragma once

#include <QString>
#include <QStringList>

// Unpacking the update and banner archives with the ARJ archiver.

// The names stored in an archive, as the archiver lists them; false when the
// archiver cannot list it.
bool ArjEntryNames(const QString& archive, QStringList& names);

// True when an archive entry would land outside the folder it is unpacked
// into: an absolute name, a drive letter, or a ".." step.
bool EntryLeavesTarget(const QString& name);

enum class Unpacking {
    Done,
    // Refused: an entry would land outside the target folder.
    LeavesFolder,
    // The archiver could not list or unpack it, or the files could not be put in place.
    Failed
};

// Unpacks the archive ("x", the archive, the target, "-yrv") into the target
// folder and waits until the archiver ends. Done also when there is no
// archive. An archive with an entry that would land outside the target is
// refused before anything is unpacked; it is unpacked into a fresh folder first
// and only plain files and folders that stayed inside it are moved into place.
Unpacking ArjExtract(const QString& archive, const QString& targetFolder);
