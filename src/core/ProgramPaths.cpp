/*
 * Builds the program's paths from one folder kept with forward slashes and no trailing slash, so
 * each path made by under() joins with a single '/'. Data-set files go through inFolder, which
 * keeps a server address as typed instead of converting it as a path. The other paths hang off
 * fixed folders such as the backup and export folders.
 */
#include "core/ProgramPaths.h"

#include <QDir>
#include <QStringList>

// Trailing slashes are chopped, but a lone '/' stays: "/opt/prog//" becomes "/opt/prog", and "/"
// remains the root.
ProgramPaths::ProgramPaths(const QString& programFolder)
    : programFolder_(QDir::fromNativeSeparators(programFolder)) {
    while (programFolder_.size() > 1 && programFolder_.endsWith(u'/')) programFolder_.chop(1);
}

QString ProgramPaths::exportFolder(const QDate& day) const {
    // Month and day are zero-padded, so month 3 and day 5 appear as 03 and 05.
    return exportRoot() + u'/' + day.toString(QStringLiteral("yyyy.MM.dd"));
}

QString ProgramPaths::reportFile(const QString& sheetType) const {
    return reportFolder() + u'/' + sheetType + QStringLiteral(".rpt");
}

QString ProgramPaths::anykLauncher() const {
#ifdef _WIN32
    return under(QStringLiteral("Export/abevjava_start.bat"));
#else
    return under(QStringLiteral("Export/abevjava_start.sh"));
#endif
}

QString ProgramPaths::blankTemplate(const QString& fileName) const {
    return blankFolder() + u'/' + fileName;
}

QString ProgramPaths::liveProgramFile(const QString& fileName) const {
    return kmtFolder() + u'/' + fileName;
}

QStringList ProgramPaths::templateNames() {
    return {QStringLiteral("Feteor.mdb"), QStringLiteral("Cegbej.mdb"), QStringLiteral("KMT.mdb"),
            QStringLiteral("Cegbej_P.mdb")};
}

QString ProgramPaths::safetyCopy(const QString& name) const {
    return backupFolder() + u'/' + name + QStringLiteral("_.mdb");
}

QString ProgramPaths::compactBackupCopy(const QString& shortName) const {
    return backupFolder() + u'/' + shortName + QStringLiteral(".Bak");
}

QString ProgramPaths::compactWorkingCopy(const QString& shortName) const {
    return under(shortName + QStringLiteral(".Bak"));
}

QString ProgramPaths::restoreSafetyCopy(const QString& shortName) const {
    return backupFolder() + u'/' + shortName + QStringLiteral("_elozo.mdb");
}

QString ProgramPaths::lapokDb() const {
    // An unset data set gives an empty path, not a file name joined to an empty folder.
    return dataFolder_.isEmpty() ? QString() : lapokDbIn(dataFolder_);
}

QString ProgramPaths::blokkodDb() const {
    return dataFolder_.isEmpty() ? QString() : blokkodDbIn(dataFolder_);
}

namespace {
QString inFolder(const QString& folder, const QString& fileName) {
    // An address keeps its own spelling: it is no path of this file system.
    QString base = ProgramPaths::IsServerAddress(folder) ? folder.trimmed()
                                                         : QDir::fromNativeSeparators(folder);
    while (base.endsWith(u'/')) base.chop(1);
    // With trailing slashes chopped, the file name always follows exactly one '/'.
    return base + u'/' + fileName;
}
}  // namespace

bool ProgramPaths::IsServerAddress(const QString& dataSet) {
    const QString text = dataSet.trimmed();
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString ProgramPaths::lapokDbIn(const QString& folder) {
    return inFolder(folder, QStringLiteral("LAPOK.MDB"));
}

QString ProgramPaths::blokkodDbIn(const QString& folder) {
    return inFolder(folder, QStringLiteral("BLOKKOD.MDB"));
}

QString ProgramPaths::setupProgram() const {
#ifdef Q_OS_WIN
    return under(QStringLiteral("upgrade/setup.exe"));
#else
    return under(QStringLiteral("upgrade/setup.sh"));
#endif
}
