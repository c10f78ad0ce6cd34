/*
 * Starts the unpacked setup program detached from this process, in the upgrade folder with no
 * standard input, and reports only whether the start succeeded.
 */
#include "update/SetupProgram.h"

#include "core/ProgramPaths.h"

#include <QFileInfo>
#include <QProcess>

bool StartSetupProgram(const ProgramPaths& paths) {
    const QString setup = paths.setupProgram();
    if (!QFileInfo::exists(setup)) return false;
    QProcess process;
    process.setWorkingDirectory(paths.upgradeFolder());
#ifdef Q_OS_WIN
    process.setProgram(setup);
#else
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({setup});
#endif
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
