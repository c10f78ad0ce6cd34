/*
 * Small helpers over the environment, the file system and the INI file, plus an error reporter
 * that first shows a message box and then appends a one-line entry to a log file.
 */
#include "core/SupportLib.h"

#include "core/IniFile.h"
#include "core/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString SupportLib::getWinDir() const {
#ifdef _WIN32
    QString dir = qEnvironmentVariable("WINDIR", QStringLiteral("C:\\Windows"));
#else
    QString dir = QStringLiteral("/usr/bin");
#endif
    while (dir.endsWith(u'\\') || dir.endsWith(u'/')) dir.chop(1);
    return dir;
}

QString SupportLib::sNullTrim(const QString& text) {
    return IniFile::nullTrim(text);
}

void SupportLib::writeIni(const QString& section, const QString& key, const QString& value,
                          const QString& iniPath) const {
    IniFile(iniPath).write(section, key, value);
}

void SupportLib::killFile(const QString& path) const {
    QFile::remove(path);
}

void SupportLib::genErrorHandler(const QString& place, const QString& errorText,
                                 const QString& logFile) const {
    QString shownPlace = place;
    // Only CRLF pairs become LF for the message box; the log entry is built from the unchanged
    // place.
    shownPlace.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    messages_.error(QStringLiteral("Hiba történt%1\n\n%2").arg(shownPlace, errorText),
                    QStringLiteral("Örvényes - hiba"), true);
    QFile log(logFile);
    // Logging is best effort: the message has already been shown, and a log that cannot be opened
    // for appending ends the call quietly.
    if (!log.open(QIODevice::Append)) return;
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    // Every line break becomes a blank, so each error stays one CRLF-terminated log line made of
    // the time stamp, " |", the place, " | " and the error text.
    QString entry = stamp + QStringLiteral(" |") + place + QStringLiteral(" | ") + errorText;
    entry.replace(QLatin1String("\r\n"), QLatin1String(" "));
    entry.replace(u'\n', u' ');
    log.write((entry + QStringLiteral("\r\n")).toUtf8());
}
