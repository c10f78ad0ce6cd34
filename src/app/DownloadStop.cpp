/*
 * Writes and tests the file that stops automatic update checks; only the file's existence counts,
 * not the date inside it.
 */
#include "app/DownloadStop.h"

#include "core/IniFile.h"
#include "core/ProgramPaths.h"

#include <QDate>
#include <QFileInfo>

bool WriteDownloadStop(const ProgramPaths& paths, const QDate& today) {
    return IniFile(paths.downloadStopMark())
        .write(QStringLiteral("STOPDATE"), today.toString(QStringLiteral("yyyy.MM.dd")),
               QStringLiteral("download stopped"));
}

bool DownloadStopped(const ProgramPaths& paths) {
    return QFileInfo::exists(paths.downloadStopMark());
}
