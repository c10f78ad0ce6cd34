#pragma once

#include <QString>

class AppContext;
class XmlExportProgress;

// Writes the tax authority's form 13T201T for submission dokkod as an ÁNYK
// import file named fileName in folder, replacing a file of that name. Returns
// true when the file was written; every failure is reported to the user here,
// and after a failure no file is left at that path.
bool XmlExport(AppContext& context, const QString& folder, const QString& fileName, int dokkod,
               XmlExportProgress* progress = nullptr);

// The file XmlExport writes: the name, unchanged, in the folder.
QString XmlExportPath(const QString& folder, const QString& fileName);
