#pragma once

#include <QString>
#include <QStringList>

class AppContext;
class PrintProgress;
class ProgramPaths;
class XmlExportProgress;

// Writes the 13T201T file of the submission in the print list to folder/name.
// Every failure is reported; true when the file was written.
bool NavXmlRun(AppContext& context, const QString& folder, const QString& name,
               PrintProgress* progress = nullptr, XmlExportProgress* xmlProgress = nullptr);

// How ÁNYK is started for a file: the launcher of the program folder's Export
// folder with the one argument "cmd:open.xml <file>".
struct AnykCall {
    QString program;
    QStringList arguments;
    // As a command line shows it: the launcher, a blank and the quoted argument.
    QString commandLine() const;
};
AnykCall AnykCommand(const ProgramPaths& paths, const QString& folder, const QString& name);

// Offers to open the written file in ÁNYK and starts it, without waiting, when
// the user agrees; a launcher that cannot be started is reported. extension is
// the type exported (".XML"); the offer is made only for an existing XML file.
void AnykOpen(AppContext& context, const QString& extension, const QString& folder,
              const QString& name);
