/*
 * Lists the manual files that exist, in platform order, and offers them one at a time to the
 * opener the caller supplies. When no file exists, or no viewer takes any of them, the user gets a
 * message naming either the help folder or the files to open by hand.
 */
#include "tools/ManualFiles.h"

#include "core/Messages.h"
#include "core/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

QStringList ManualFiles(const ProgramPaths& paths) {
#ifdef Q_OS_WIN
    const QStringList order{paths.manualDocument(), paths.manualPdf()};
#else
    const QStringList order{paths.manualPdf(), paths.manualDocument()};
#endif
    QStringList present;
    // isFile rejects both a missing path and a folder of that name, so the list can be empty.
    for (const QString& file : order)
        if (QFileInfo(file).isFile()) present << file;
    return present;
}

bool OpenManual(const ProgramPaths& paths, Messages& messages,
                const std::function<bool(const QString& file)>& openWithDesktop) {
    const QStringList files = ManualFiles(paths);
    // The first file a viewer takes ends the search; a refused file falls through to the next one.
    for (const QString& file : files)
        if (openWithDesktop(file)) return true;
    const QString title = QStringLiteral("Kezelési segédlet");
    if (files.isEmpty()) {
        // The folder named in the message is the folder of the PDF's path.
        messages.show(QStringLiteral("A kezelési segédlet nem található: a program help "
                                     "könyvtárában (%1) nincs meg sem a kezelesi.pdf, sem a "
                                     "kezelesi.doc fájl. Telepítse újra a programot.")
                          .arg(QDir::toNativeSeparators(QFileInfo(paths.manualPdf()).path())),
                      title, Msg::Icon::Exclamation);
        return false;
    }
    QStringList shown;
    // Native separators show the paths the way the platform writes them, ready to type or paste.
    for (const QString& file : files) shown << QDir::toNativeSeparators(file);
    messages.show(QStringLiteral("A kezelési segédletet egyik program sem nyitotta meg. Telepítsen "
                                 "egy PDF-olvasót, vagy nyissa meg kézzel ezek egyikét:\n%1")
                      .arg(shown.join(u'\n')),
                  title, Msg::Icon::Exclamation);
    return false;
}
