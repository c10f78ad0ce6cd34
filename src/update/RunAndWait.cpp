/*
 * Runs a program to its end inside a local event loop, so the windows keep working meanwhile, and
 * fills a ProcessOutcome; the exit code and the output are read only after a successful start.
 */
#include "update/RunAndWait.h"

#include <QEventLoop>
#include <QProcess>

ProcessOutcome RunAndWait(const QString& program, const QStringList& arguments,
                          const QString& workingFolder) {
    ProcessOutcome outcome;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());

    QEventLoop loop;
    bool ended = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        // Other errors, such as a crash, are still followed by finished, so only a failed start
        // has to end the loop here.
        if (error == QProcess::FailedToStart) {
            ended = true;
            loop.quit();
        }
    });
    process.start();
    // A failed start may be reported while start() is still running; the flag then skips a loop
    // that would wait for a quit already made.
    if (!ended) loop.exec();

    outcome.started = process.error() != QProcess::FailedToStart;
    if (!outcome.started) return outcome;
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    outcome.output = process.readAllStandardOutput();
    return outcome;
}
