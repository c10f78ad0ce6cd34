/*
 * Judges freshness by the date part of the file's modification time alone, so any time today, or a
 * later date, counts.
 */
#include "update/FileFromToday.h"

#include <QDateTime>
#include <QFileInfo>

bool FileFromToday(const QString& path, const QDate& today) {
    const QFileInfo file(path);
    return file.exists() && file.lastModified().date() >= today;
}
