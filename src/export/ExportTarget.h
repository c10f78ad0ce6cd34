#pragma once

#include <QDate>
#include <QString>

class AppContext;

// The export folder and file name of the print and export dialog.

// "NAV_cg" + the date as yy.mm.dd + the type: NAV_cg13.01.15.xml.
QString DefaultExportName(const QDate& day, const QString& type);

// The name as the export writes it: an empty name becomes the default name, a
// name shorter than five characters or not ending in the type (letter case
// aside) gets the type appended.
QString CompleteExportName(const QString& name, const QString& type, const QDate& day);

// folder and name joined, with "/" inside the program.
QString ExportTargetPath(const QString& folder, const QString& name);

// Why an export must not write to this path, empty when it may: a folder, a
// device or anything else that is not a plain file, and the program's own
// data files (any SQLite file) are never replaced by an export.
QString ExportTargetRefusal(const QString& path);

// Whether the file is an XML file with the 13T201T form's root element, as the
// export writes it. An unattended export replaces only such a file unless told
// otherwise: anything else at the target (the settings, a letter) is the user's.
bool IsEarlierXmlExport(const QString& path);

// Asks before an existing target is overwritten; true when the export may go on.
bool ConfirmOverwrite(AppContext& context, const QString& folder, const QString& name);

enum class ExportTargetVerdict {
    Proceed,
    FolderMissing,  // reported; the user chooses another folder
    Declined,       // the user kept the existing file
};

// The check before the XML export: the folder must exist, the name is
// completed in place, and an existing file is overwritten only when the user
// says so.
ExportTargetVerdict ExportTargetCheck(AppContext& context, const QString& folder, QString& name,
                                      const QString& type);

// The export folder remembered in CEGNET.INI, empty when none is.
QString RememberedExportFolder(const AppContext& context);
void RememberExportFolder(const AppContext& context, const QString& folder);

// Today's export folder under the program folder, created when missing. Empty
// after a failure, which is reported.
QString DayExportFolder(AppContext& context);
