#include "tools/ManualFiles.h"

#include "core/ProgramPaths.h"

#include <QFileInfo>

QStringList ManualFiles(const ProgramPaths& paths) {
    QStringList present;
    for (const QString& file : {paths.manualDocument(), paths.manualPdf()})
        if (QFileInfo(file).isFile()) present << file;
    return present;
}

void OpenManual(const ProgramPaths& paths,
                const std::function<bool(const QString& file)>& openWithDesktop) {
    for (const QString& file : ManualFiles(paths))
        if (openWithDesktop(file)) return;
}
