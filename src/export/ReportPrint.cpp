/*
 * Prints or exports one report. openReport loads the layout and the rows the selection picks;
 * printReport then sends the pages to the default printer, or exportReport writes a PDF or the
 * document RtfWriter builds. Failures inside are thrown, and ReportPrint and ReportExport catch
 * them, show one message box and return false. ReportExport first checks folder and name and lets
 * ExportTargetRefusal stop the target before anything is written.
 */
#include "export/ReportPrint.h"

#include "core/AppContext.h"
#include "core/SafeFile.h"
#include "export/ExportTarget.h"
#include "export/ReportRenderer.h"
#include "export/ReportRows.h"
#include "export/RtfWriter.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// A report ready to be put out: its layout and the rows it selected. The data
// file is open only while the rows are read.
struct OpenedReport {
    ReportLayout layout;
    QList<ReportRecord> records;
};

// Callers catch std::exception and drop the text, so this message never reaches the user.
class EngineError : public std::runtime_error {
  public:
    explicit EngineError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// The layout is loaded before the prefix is parsed, and rows are read only when both succeeded.
OpenedReport openReport(AppContext& context, const QString& reportFile, const QString& prefix,
                        int key) {
    QString problem;
    auto layout = ReportLayout::load(reportFile, &problem);
    if (!layout) throw EngineError(problem);
    const auto selection = ReportSelection::parse(prefix, key);
    if (!selection) throw EngineError(QStringLiteral("Hibás kiválasztás: ") + prefix);
    return OpenedReport{*layout, ReadReportRecords(context, layout->source(), *selection)};
}

void printReport(const OpenedReport& report, int copies) {
    // Always the system's default printer, never one chosen here.
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) throw EngineError(QStringLiteral("Nincs alapértelmezett nyomtató."));
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    if (!printer.isValid()) throw EngineError(QStringLiteral("A nyomtató nem érhető el."));
    // Full page, because placed elements are measured from the paper's corner, not the printable
    // area.
    printer.setFullPage(true);
    printer.setDocName(report.layout.title());
    printer.setCreator(Messages::programTitle());
    printer.setCopyCount(copies);
    // The printer state is checked too, for failures reported only after drawing ended.
    if (!ReportRenderer(report.layout).render(printer, report.records) ||
        printer.printerState() == QPrinter::Error)
        throw EngineError(QStringLiteral("A nyomtatás nem sikerült."));
}

void exportReport(const OpenedReport& report, const QString& path, int format) {
    // Written beside the target and put in its place only when complete, so a
    // failed export leaves an older file of the same name as it was.
    SafeFile file(path);
    if (!file.open()) throw EngineError(file.errorString());
    // The PDF is drawn at 600 dpi straight into the temporary file; any other format writes
    // RtfWriter's document in one call.
    if (format == kFormatPdf) {
        QPdfWriter writer(&file.device());
        writer.setTitle(report.layout.title());
        writer.setCreator(Messages::programTitle());
        writer.setResolution(600);
        if (!ReportRenderer(report.layout).render(writer, report.records))
            throw EngineError(QStringLiteral("A PDF nem készült el."));
    } else if (!file.write(RtfWriter(report.layout).document(report.records))) {
        throw EngineError(file.errorString());
    }
    if (!file.commit()) throw EngineError(file.errorString());
}

}  // namespace

// Case-insensitive: ".PDF" gives PDF; anything else, empty included, gives the Word format.
int ReportExportFormat(const QString& extension) {
    return extension.compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0 ? kFormatPdf
                                                                              : kFormatWord;
}

bool ReportPrint(AppContext& context, const QString& reportFile, const QString& selectionPrefix,
                 std::optional<int> key, int copies, bool collate) {
    Messages& messages = context.messages();
    const auto refuse = [&](const QString& text) {
        messages.show(text, Messages::programTitle(), Msg::Icon::Exclamation);
        return false;
    };
    if (reportFile.isEmpty())
        return refuse(QStringLiteral("A report fájl útvonala nem megfelelő!"));
    // A missing key and a key of 0 are refused alike, before any file is opened.
    if (selectionPrefix.isEmpty() || !key || *key == 0)
        return refuse(QStringLiteral("A report nem elérhető!"));
    // A copy count of 0 or less prints one copy.
    if (copies <= 0) copies = 1;
    try {
        printReport(openReport(context, reportFile, selectionPrefix, *key), collate ? 1 : copies);
        return true;
    } catch (const std::exception&) {
        return refuse(QStringLiteral(
            "Kommunikációs probléma a nyomtatóval! Javasoljuk, hogy lépjen ki a programból, majd "
            "kísérelje meg újra a nyomtatást!"));
    }
}

bool ReportExport(AppContext& context, const QString& reportFile, const QString& selectionPrefix,
                  std::optional<int> key, const QString& folder, const QString& extension,
                  const QString& baseName) {
    QString failure;
    if (reportFile.isEmpty())
        failure = QStringLiteral("A report fájl útvonala nem megfelelő!");
    else if (selectionPrefix.isEmpty() || !key)
        failure = QStringLiteral("A report nem elérhető!");
    else if (*key == 0)
        failure = QStringLiteral("A report nem elérhető!");
    else if (folder.isEmpty())
        failure = QStringLiteral("Az export adatbázis útvonala nem megfelelő!");
    else if (baseName.isEmpty())
        failure = QStringLiteral("Az export fájl neve nem megfelelő!");

    if (failure.isEmpty()) {
        // Without an extension the file is written as .doc in the Word format.
        const QString ext = extension.isEmpty() ? QStringLiteral(".doc") : extension;
        try {
            const OpenedReport report = openReport(context, reportFile, selectionPrefix, *key);
            QString base = QDir::fromNativeSeparators(folder);
            while (base.size() > 1 && base.endsWith(u'/')) base.chop(1);
            const QString target = base + u'/' + baseName + ext;
            const QString refusal = ExportTargetRefusal(target);
            // A refused target is reported on its own and skips the general failure message below.
            if (!refusal.isEmpty()) {
                context.messages().error(refusal, Messages::warningTitle());
                return false;
            }
            exportReport(report, target, ReportExportFormat(ext));
            return true;
        } catch (const std::exception&) {
            failure = QStringLiteral("Export error! Hívja a programozót: 06 301 555 010!");
        }
    }

    Messages& messages = context.messages();
    // Whenever the folder holds a blank, this warning replaces the failure text, even for a
    // failure found while checking arguments.
    if (folder.contains(u' '))
        messages.error(
            QStringLiteral("Néhány WORD és ACROBAT verzió esetén, az export hibának lehet az is az "
                           "oka,\nha a könyvtárnévben szóköz szerepel (pl.: Documents and "
                           "Settings).\nKérjük, hogy próbálja meg az exportot egy másik "
                           "könyvtárba irányítani!"),
            QStringLiteral("FIGYELEM!"));
    else
        messages.show(failure, Messages::programTitle(), Msg::Icon::Exclamation);
    return false;
}
