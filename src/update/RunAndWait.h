#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// How a program started by RunAndWait ended.
struct ProcessOutcome {
    bool started = false;
    bool crashed = false;
    int exitCode = -1;
    // What it wrote to its standard output.
    QByteArray output;

    bool succeeded() const { return started && !crashed && exitCode == 0; }
};

// Starts a program with its arguments (never through a shell, so no argument
// is read as a command) and waits until it ends, keeping the windows
// responsive meanwhile. The caller decides what the exit code means.
ProcessOutcome RunAndWait(const QString& program, const QStringList& arguments,
                          const QString& workingFolder = {});
