#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The command-line companion run as a real process from a program folder, as
// an administrator's script runs it.
namespace CliProcess {

struct Run {
    int exitCode = -1;  // -1 when it did not end normally in time
    QString out;
    QString err;
};

inline QString program(const QString& programFolder) {
#ifdef Q_OS_WIN
    return programFolder + QStringLiteral("/orvenyes-cli.exe");
#else
    return programFolder + QStringLiteral("/orvenyes-cli");
#endif
}

inline Run run(const QString& programFolder, const QStringList& arguments, int timeoutMs = 120000) {
    QProcess process;
    process.start(program(programFolder), arguments);
    Run result;
    if (!process.waitForFinished(timeoutMs)) return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

}  // namespace CliProcess
