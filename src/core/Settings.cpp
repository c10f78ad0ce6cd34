#include "core/Settings.h"

#include "core/IniFile.h"

Settings Settings::readFrom(const QString& iniPath) {
    const IniFile ini(iniPath);
    const QString section = QStringLiteral("Beállítások");
    Settings settings;
    const QString password = ini.read(section, QStringLiteral("DatabasePassword"));
    if (!password.isEmpty()) settings.databasePassword = password;
    const QString letters = ini.read(section, QStringLiteral("ServiceLetters"));
    if (letters.size() == 10) settings.serviceLetters = letters;
    const QString fixed = ini.read(section, QStringLiteral("ServiceFixed"));
    if (fixed.size() == 2) settings.serviceFixed = fixed;
    const QString server =
        ini.read(section, QStringLiteral("UpdateServer"), QStringLiteral(" "), 256);
    if (!server.isEmpty()) settings.updateServer = server;
    return settings;
}
