/*
 * Keeps a data file and its "-journal" companion together when copying, removing or replacing, so
 * a journal never ends up beside a file it does not belong to.
 */
#include "store/DataFileCopy.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace DataFileCopy {

QString journalOf(const QString& dataFile) {
    return dataFile + QStringLiteral("-journal");
}

bool copy(const QString& source, const QString& target) {
    // Removing the target first also clears any older journal, so a source without a journal does
    // not leave the old one next to the new copy.
    if (!remove(target)) return false;
    if (!QFile::copy(source, target)) return false;
    const QString journal = journalOf(source);
    if (QFile::exists(journal) && !QFile::copy(journal, journalOf(target))) {
        remove(target);
        return false;
    }
    return true;
}

bool remove(const QString& dataFile) {
    // A missing file counts as removed. The data file goes before its journal, and the loop stops
    // at the first removal that fails.
    for (const QString& path : {dataFile, journalOf(dataFile)})
        if (QFile::exists(path) && !QFile::remove(path)) return false;
    return true;
}

bool replace(const QString& dataFile, const QString& newContent) {
    if (!QFile::exists(newContent)) return false;
    if (QFile::exists(dataFile)) QFile::setPermissions(newContent, QFile::permissions(dataFile));
    const QString journal = journalOf(dataFile);
    if (QFile::exists(journal) && !QFile::remove(journal)) return false;
    // Unlike QFile::rename, this replaces an existing file, and does it atomically.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(newContent.toStdU16String()),
                            std::filesystem::path(dataFile.toStdU16String()), error);
    return !error;
}

}  // namespace DataFileCopy
