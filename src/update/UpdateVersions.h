#pragma once

#include <QString>
#include <optional>

enum class UpdateMode { Automatic, Manual };

// The version rules of the program update. Versions are plain numbers: the
// server's is the number written in the information file, the program's own is
// its major, minor and revision numbers written one after the other (2, 1, 3
// give 213) and read as one number.

// The number a text starts with, as the information file's values are read:
// blanks before it are skipped, anything after it is ignored, no number is 0.
double LeadingNumber(const QString& text);

qint64 ProgramVersionNumber(int major, int minor, int revision);
// This build's own version number.
qint64 ProgramVersionNumber();

// What the information file of an update says: its version as written (at most
// nine characters) and whether failures are to be kept from the user.
struct UpdateInfo {
    QString version;
    bool silent = false;

    double versionNumber() const { return LeadingNumber(version); }
    static UpdateInfo readFrom(const QString& path);
};

// The question of a manual update run when the installed update is not older
// than the server's: its text depends on how the running program's version
// compares with the server's.
QString ManualInstallQuestion(qint64 programVersion, const UpdateInfo& server);

// What an update run does with a version offered.
enum class UpdateDecision {
    Install,
    // Install only when the user says yes to ManualInstallQuestion.
    Ask,
    // Nothing new: end quietly.
    Quiet,
    // Older than the running program: never installed unasked.
    RefuseLower
};

// The version rules: the administrator installs whatever is offered, others
// when nothing is installed yet or the installed update is older; a manual run
// asks about the rest, an automatic one lets it be. A version older than the
// running program is installed only when the administrator asks for it in a
// manual run.
UpdateDecision DecideUpdate(UpdateMode mode, bool administrator, qint64 programVersion,
                            std::optional<double> installedVersion, double offeredVersion);
