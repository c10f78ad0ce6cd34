#pragma once

#include <QString>
#include <optional>

class AppContext;

// The report engine's two operations. The report file is a layout
// (ReportLayout) under the program folder's Report folder; it reads the rows of
// its table in LAPOK.MDB of the data folder whose selection column equals the
// key, so "{VA8_9.BELEPKOD}=" with the run's entry code prints only this run's
// pages. Both report every failure to the user themselves.

// Prints the report on the system's default printer: one copy when collate is
// set (the caller repeats the run per copy), otherwise copies copies.
bool ReportPrint(AppContext& context, const QString& reportFile, const QString& selectionPrefix,
                 std::optional<int> key, int copies, bool collate);

// Writes the report to folder/baseName + extension: ".pdf" as PDF, ".doc" and
// ".rtf" (and an empty extension, which counts as ".doc") as a Word document in
// RTF form. A file of that name is replaced.
bool ReportExport(AppContext& context, const QString& reportFile, const QString& selectionPrefix,
                  std::optional<int> key, const QString& folder, const QString& extension,
                  const QString& baseName);

// The engine's export format for an extension: 31 PDF, 14 Word for Windows.
int ReportExportFormat(const QString& extension);
inline constexpr int kFormatPdf = 31;
inline constexpr int kFormatWord = 14;
