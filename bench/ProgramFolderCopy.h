#pragma once

// A whole program folder copied for a benchmark that needs one of its own:
// opening a data file leaves its lock file beside it, and start-up writes the
// templates.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

inline bool copyTree(const QString& from, const QString& to) {
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to)) return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = to + u'/' + source.relativeFilePath(it.filePath());
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(it.filePath(), target))
            return false;
    }
    return true;
}
