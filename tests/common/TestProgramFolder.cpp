#include "common/TestProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString TestProgramFolder::builtProgramFolder() {
    return QStringLiteral(ORVENYES_PROGRAM_FOLDER);
}

bool TestProgramFolder::copyTree(const QString& from, const QString& to) {
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to)) return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = to + u'/' + source.relativeFilePath(it.filePath());
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target)) return false;
        } else if (!QFile::copy(it.filePath(), target)) {
            // ctest runs two tests at a time, and a copy of the program running
            // from the built folder leaves short-lived files there (a journal
            // beside a data file, a lock mark). One gone before it could be
            // copied was never part of the folder.
            if (QFileInfo::exists(it.filePath())) return false;
        } else {
            QFile::setPermissions(target, it.fileInfo().permissions() | QFileDevice::WriteOwner);
        }
    }
    return true;
}

TestProgramFolder::TestProgramFolder() {
    valid_ = dir_.isValid() && copyTree(builtProgramFolder(), path());
    ProgramPaths paths(path());
    context_ = std::make_unique<AppContext>(paths, Settings::readFrom(paths.networkIni()),
                                            prompter_, clock_);
}
