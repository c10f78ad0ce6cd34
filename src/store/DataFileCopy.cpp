#include "store/DataFileCopy.h"

#include <QFile>

namespace DataFileCopy {

QString journalOf(const QString& dataFile) {
    return dataFile + QStringLiteral("-journal");
}

bool copy(const QString& source, const QString& target) {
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
    for (const QString& path : {dataFile, journalOf(dataFile)})
        if (QFile::exists(path) && !QFile::remove(path)) return false;
    return true;
}

}  // namespace DataFileCopy
