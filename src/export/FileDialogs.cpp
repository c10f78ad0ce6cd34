/*
 * Opens Qt's own open or save dialog for the print and export dialog. It builds a filter from the
 * type and starts in the folder, or at the proposed name inside it. A cancelled dialog returns an
 * empty string, which becomes no value.
 */
#include "export/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

std::optional<QString> SystemFileDialogs::chooseFile(QWidget* parent,
                                                     const FileDialogRequest& request) {
    // For the type ".xml" the filter reads "XML fájlok (*.xml)": the type without its dot,
    // upper-cased, then the pattern.
    const QString filter =
        QStringLiteral("%1 fájlok (*%2)").arg(request.type.mid(1).toUpper(), request.type);
    // With no proposed name the dialog starts in the bare folder; otherwise filePath joins the
    // name onto the folder.
    const QString start = request.proposedName.isEmpty()
                              ? request.folder
                              : QDir(request.folder).filePath(request.proposedName);
    // The print and export dialog asks before overwriting, in its own words.
    const QString chosen =
        request.openForm
            ? QFileDialog::getOpenFileName(parent, QStringLiteral("Az export fájl kiválasztása"),
                                           start, filter)
            : QFileDialog::getSaveFileName(parent, QStringLiteral("Az export fájl mentése"), start,
                                           filter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}
