/*
 * Builds the printer entries for the print and export dialog from a PrinterSource: SystemPrinters
 * asks Qt for the installed and default printers, and PrinterList keeps those that answer and
 * selects the default among them.
 */
#include "export/PrinterList.h"

#include "export/PrinterPlatform.h"

#include <QPrinterInfo>

namespace {

PrinterEntry entryOf(const QPrinterInfo& info, const QHash<QString, QString>& ports) {
    PrinterEntry entry;
    entry.name = info.printerName();
    entry.driver = info.makeAndModel();
    // A port known to PrinterPorts under the printer's name wins; otherwise Qt's location text is
    // used.
    entry.port = ports.value(entry.name, info.location());
    return entry;
}

}  // namespace

QList<InstalledPrinter> SystemPrinters::installed() const {
    const QHash<QString, QString> ports = PrinterPorts();
    QList<InstalledPrinter> printers;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        InstalledPrinter printer;
        printer.entry = entryOf(info, ports);
        if (printer.entry.name.isEmpty()) printer.entry.name = name;
        // A queue Qt cannot describe, or one it reports in error, is kept but marked as not
        // answering.
        printer.answers = !info.isNull() && info.state() != QPrinter::Error;
        printers << printer;
    }
    return printers;
}

PrinterEntry SystemPrinters::defaultPrinter() const {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return {};
    return entryOf(info, PrinterPorts());
}

std::optional<PrinterChoice> PrinterList(const PrinterSource& source) {
    try {
        PrinterChoice choice;
        choice.defaultPrinter = source.defaultPrinter();
        for (const InstalledPrinter& printer : source.installed())
            if (printer.answers) choice.entries << printer.entry;
        if (choice.entries.isEmpty()) choice.entries << choice.defaultPrinter;
        // The first entry with the default's name is selected; selected stays -1 when none
        // matches.
        for (int i = 0; i < choice.entries.size(); ++i) {
            if (choice.entries.at(i).name == choice.defaultPrinter.name) {
                choice.selected = i;
                break;
            }
        }
        return choice;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
