/*
 * Puts a PagedDocument on the default printer or into a PDF file, and reports the outcome to the
 * user. Two local helpers return a reason text that is empty on success, so the public functions
 * only choose which message to show. The PDF path goes through ExportTargetAccepted first, then
 * writes through SafeFile, replacing the target only after the writer has finished.
 */
#include "export/PagedOutput.h"

#include "core/AppContext.h"
#include "core/SafeFile.h"
#include "export/ExportTarget.h"
#include "export/PagedDocument.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Why the document did not reach the default printer; empty when it did.
QString printFailure(const PagedDocument& document) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    // With no default printer there is nothing to print on.
    if (printerInfo.isNull()) return QStringLiteral("Nincs alapértelmezett nyomtató.");
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    if (!printer.isValid()) return QStringLiteral("A nyomtató nem érhető el.");
    // The pages count from the paper's corner, as the report engine's do.
    printer.setFullPage(true);
    printer.setDocName(document.title());
    printer.setCreator(Messages::programTitle());
    // printerState is checked too, so an error the print engine met while painting counts as
    // failure even when render reported success.
    if (!document.render(printer) || printer.printerState() == QPrinter::Error)
        return QStringLiteral("A nyomtatás nem sikerült.");
    return {};
}

// Why the PDF file was not written; empty when it was.
QString pdfFailure(const PagedDocument& document, const QString& path) {
    SafeFile file(path);
    if (!file.open()) return file.errorString();
    {
        // The writer finishes the file when it goes, before the file is put in place.
        QPdfWriter writer(&file.device());
        writer.setTitle(document.title());
        writer.setCreator(Messages::programTitle());
        writer.setResolution(600);
        // Returning here destroys the writer and then the SafeFile without a commit, so the target
        // is left as it was.
        if (!document.render(writer)) return QStringLiteral("A PDF nem készült el.");
    }
    // commit also notices write errors the PDF writer made through device().
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace

bool PrintDocument(AppContext& context, const PagedDocument& document) {
    // The reason text is dropped; every printer problem leads to the same general message.
    if (printFailure(document).isEmpty()) return true;
    context.messages().show(
        QStringLiteral("Kommunikációs probléma a nyomtatóval! Javasoljuk, hogy lépjen ki a "
                       "programból, majd kísérelje meg újra a nyomtatást!"),
        Messages::programTitle(), Msg::Icon::Exclamation);
    return false;
}

bool ExportTargetAccepted(AppContext& context, const QString& path) {
    const QString refusal = ExportTargetRefusal(path);
    if (refusal.isEmpty()) return true;
    context.messages().error(refusal, Messages::warningTitle());
    return false;
}

bool ExportDocumentPdf(AppContext& context, const PagedDocument& document, const QString& path) {
    // A refused target is already reported by ExportTargetAccepted, so nothing more is shown here.
    if (!ExportTargetAccepted(context, path)) return false;
    const QString shown = QDir::toNativeSeparators(path);
    const QString failure = pdfFailure(document, path);
    if (!failure.isEmpty()) {
        context.messages().error(
            QStringLiteral("A(z) [%1] PDF fájlt nem sikerült létrehozni!\n%2").arg(shown, failure),
            Messages::warningTitle());
        return false;
    }
    // The path is shown with native separators, the same form as in the failure message.
    context.messages().show(
        QStringLiteral("Az export fájlt a(z) [%1] eléréssel létrehoztam!").arg(shown),
        Messages::warningTitle(), Msg::Icon::Exclamation);
    return true;
}
