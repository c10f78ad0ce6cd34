#pragma once

#include <QString>

class AppContext;
class PagedDocument;

// A document of the program's own pages (PagedDocument) out to paper or to a
// PDF file, the way the report engine puts out the TEÁOR sheets. Both report
// to the user themselves.

// Prints the document on the system's default printer, where every print of
// the program goes (the printer dialog chooses it).
bool PrintDocument(AppContext& context, const PagedDocument& document);

// Whether an export may write the file at path: never through a link, into
// a folder or a device, nor over a data file. A refusal is reported.
bool ExportTargetAccepted(AppContext& context, const QString& path);

// Writes the document as the PDF file at path, complete or not at all, where
// ExportTargetAccepted lets it. Says where the file went.
bool ExportDocumentPdf(AppContext& context, const PagedDocument& document, const QString& path);
