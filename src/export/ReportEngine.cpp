/*
 * Forwards each ReportEngine call unchanged to ReportPrint or ReportExport with the context given
 * at construction, returning their result as is.
 */
#include "export/ReportEngine.h"

#include "export/ReportPrint.h"

bool ProgramReportEngine::print(const QString& reportFile, const QString& selectionPrefix,
                                std::optional<int> key, int copies, bool collate) {
    return ReportPrint(context_, reportFile, selectionPrefix, key, copies, collate);
}

bool ProgramReportEngine::exportFile(const QString& reportFile, const QString& selectionPrefix,
                                     std::optional<int> key, const QString& folder,
                                     const QString& extension, const QString& baseName) {
    return ReportExport(context_, reportFile, selectionPrefix, key, folder, extension, baseName);
}
