#pragma once

#include <QString>

class AppContext;
class PrintProgress;
class ReportEngine;

// One print or file export request of the print and export dialog.
struct PrintRunRequest {
    int copies = 1;       // 0 to 255; 0 counts as 1
    bool collate = true;  // print one copy per pass, one pass per copy
    int formatCode =
        35;  // the export format: 14 ".doc", 31 ".pdf", 32 ".html", 37 ".xml", else ".rtf"
    int expectedPages = 0;
    bool exporting = false;
    QString exportFolder;
    QString exportFileName;  // with or without the extension the format code gives
};

// The extension an export with the format code is written with.
QString PrintRunExtension(int formatCode);

// Walks the print list and hands every sheet's report, selected by this run's
// entry code, to the engine: printed, or exported to the request's folder and
// file. A failed report ends the run; false then. The engine has shown its own
// messages; an export that went through is announced here.
bool PrintListRun(AppContext& context, ReportEngine& engine, const PrintRunRequest& request,
                  PrintProgress* progress = nullptr);
