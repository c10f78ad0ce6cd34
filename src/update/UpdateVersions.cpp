/*
 * Reads the information file's version and silent flag, turns version texts and the program's
 * version parts into comparable numbers, and from these picks the decision and the question of an
 * update run. Comparisons are made as doubles, with the program's integer converted.
 */
#include "update/UpdateVersions.h"

#include "core/IniFile.h"
#include "tools/ProgramVersion.h"

#include <QRegularExpression>

double LeadingNumber(const QString& text) {
    // Optional sign, then digits with an optional fraction, or a bare fraction: " 2.5x" gives 2.5,
    // ".5" gives 0.5, "v2" gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

qint64 ProgramVersionNumber(int major, int minor, int revision) {
    // The digits are joined as text, not weighted: 1, 10, 2 give "1102", read as 1102.
    return (QString::number(major) + QString::number(minor) + QString::number(revision))
        .toLongLong();
}

qint64 ProgramVersionNumber() {
    const ProgramVersion version = ProgramVersion::current();
    return ProgramVersionNumber(version.major, version.minor, version.revision);
}

UpdateInfo UpdateInfo::readFrom(const QString& path) {
    // Both values are read as into a ten-character buffer.
    const IniFile ini(path);
    UpdateInfo info;
    // A missing key yields the blank default, whose number is 0.
    info.version =
        ini.read(QStringLiteral("upgrade"), QStringLiteral("ver"), QStringLiteral(" "), 10);
    // A missing value or "0" gives false; "1" or "2.5" gives true.
    info.silent = LeadingNumber(ini.read(QStringLiteral("silent"), QStringLiteral("silent"),
                                         QStringLiteral(" "), 10)) != 0.0;
    return info;
}

QString ManualInstallQuestion(qint64 programVersion, const UpdateInfo& server) {
    const double serverVersion = server.versionNumber();
    const double program = static_cast<double>(programVersion);
    QString text;
    if (program > serverVersion)
        text = QStringLiteral(
            "A telepítendő anyag verziója kisebb a jelenleg futó verziónál.\n"
            "Biztos, hogy telepítsem a letöltött anyagot?");
    else if (program == serverVersion)
        text = QStringLiteral(
            "A telepítendő anyag verziója megegyezik a jelenleg futó verzióval.\n"
            "Biztos, hogy telepítsem a letöltött anyagot?");
    else
        text = QStringLiteral(
            "A telepítendő anyag verziója nagyobb a jelenleg futó verziónál.\n"
            "Telepítsem a letöltött anyagot?");
    return text + QStringLiteral("\nv") + server.version;
}

UpdateDecision DecideUpdate(UpdateMode mode, bool administrator, qint64 programVersion,
                            std::optional<double> installedVersion, double offeredVersion) {
    // Older than the program, such as 212 against 213: only an administrator's manual run asks,
    // and every other case refuses.
    if (offeredVersion < static_cast<double>(programVersion))
        return administrator && mode == UpdateMode::Manual ? UpdateDecision::Ask
                                                           : UpdateDecision::RefuseLower;
    if (administrator) return UpdateDecision::Install;
    // Installed 213 with 214 offered installs; installed 214 with 214 offered ends quietly when
    // automatic and asks when manual.
    if (!installedVersion || *installedVersion < offeredVersion) return UpdateDecision::Install;
    return mode == UpdateMode::Automatic ? UpdateDecision::Quiet : UpdateDecision::Ask;
}
