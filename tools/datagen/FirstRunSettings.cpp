/*
 * Writes the first-run settings file from scratch: it makes the file's folder, deletes any old
 * file, then writes a fixed set of keys one at a time, returning false at the first step that
 * fails.
 */
#include "FirstRunSettings.h"

#include "app/LoginScramble.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FirstRunSettings {

bool write(const QString& path) {
    // A folder that cannot be made, or an old file that cannot be deleted, is reported as false
    // rather than thrown.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    if (QFileInfo::exists(path) && !QFile::remove(path)) return false;
    // The && chain below stops at the first write that returns false and returns that false.
    const IniFile ini(path);
    // The first login shows the delivered login and stores whatever the user
    // leaves or types there as this copy's own.
    return ini.write(QStringLiteral("Hálózat"), QStringLiteral("Login Name"),
                     ScrambleText(QStringLiteral("admin"), QStringLiteral("0"))) &&
           ini.write(QStringLiteral("Hálózat"), QStringLiteral("Password"),
                     ScrambleText(QStringLiteral("admin"), QStringLiteral("1"))) &&
           ini.write(QStringLiteral("Hálózat"), QStringLiteral("DataBase Path"), QString()) &&
           ini.write(QStringLiteral("CreateDatabase"), QStringLiteral("CreateDataBase"),
                     QStringLiteral("1")) &&
           ini.write(QStringLiteral("CreateDatabase"), QStringLiteral("CreateMode"),
                     QStringLiteral("1")) &&
           ini.write(QStringLiteral("SaveDatabase"), QStringLiteral("SaveDataBase"), QString()) &&
           ini.write(QStringLiteral("ExportDatabase"), QStringLiteral("ExportDataBase"), QString());
}

}  // namespace FirstRunSettings
