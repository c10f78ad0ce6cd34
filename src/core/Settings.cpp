/*
 * Reads the settings from the INI section, and each key is checked before it replaces the built-in
 * default. A missing, malformed or out-of-range value keeps the default.
 */
#include "core/Settings.h"

#include "core/IniFile.h"

namespace {

// Far above any update, and small enough that the byte count cannot overflow.
constexpr qint64 kMaxUpdateMegabytes = 1024LL * 1024;
// A day: longer is no deadline at all, and would overflow the timer.
constexpr int kMaxDeadlineSeconds = 24 * 60 * 60;

}  // namespace

Settings Settings::readFrom(const QString& iniPath) {
    const IniFile ini(iniPath);
    const QString section = QStringLiteral("Beállítások");
    Settings settings;
    const QString password = ini.read(section, QStringLiteral("DatabasePassword"));
    if (!password.isEmpty()) settings.databasePassword = password;
    const QString letters = ini.read(section, QStringLiteral("ServiceLetters"));
    // Letter values are taken only at their exact length, ten and two, because each position
    // stands for one digit or one fixed letter.
    if (letters.size() == 10) settings.serviceLetters = letters;
    const QString fixed = ini.read(section, QStringLiteral("ServiceFixed"));
    if (fixed.size() == 2) settings.serviceFixed = fixed;
    const QString server =
        ini.read(section, QStringLiteral("UpdateServer"), QStringLiteral(" "), 256);
    if (!server.isEmpty()) settings.updateServer = server;
    bool valid = false;
    const qint64 megabytes = ini.read(section, QStringLiteral("UpdateMaxMB")).toLongLong(&valid);
    // Example: UpdateMaxMB=300 gives 300 * 1024 * 1024 = 314572800 bytes. The cap of 1024 * 1024
    // megabytes keeps the product at 2^40, far inside qint64. Zero, negative and non-numeric
    // values keep 256 MB.
    if (valid && megabytes > 0 && megabytes <= kMaxUpdateMegabytes)
        settings.updateMaxBytes = megabytes * 1024 * 1024;
    // valid is reused here; toInt sets it again, so the result of the megabyte parse cannot carry
    // over into this check.
    const int seconds = ini.read(section, QStringLiteral("UpdateDeadline")).toInt(&valid);
    if (valid && seconds > 0 && seconds <= kMaxDeadlineSeconds)
        settings.updateDeadlineSeconds = seconds;
    return settings;
}
