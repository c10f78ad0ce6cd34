#pragma once

#include <QList>
#include <QString>
#include <optional>

// A printer as the print and export dialog lists it.
struct PrinterEntry {
    QString name;
    QString driver;  // the driver's make and model
    QString port;    // where the printer is reached (device URI or port); may be empty
};

struct InstalledPrinter {
    PrinterEntry entry;
    bool answers = false;  // its driver answers: the queue exists and is not in error
};

// Where printers come from: the system (SystemPrinters) or a test's stand-in.
// Either may throw when the printer system cannot be asked.
class PrinterSource {
  public:
    virtual ~PrinterSource() = default;
    virtual QList<InstalledPrinter> installed() const = 0;
    virtual PrinterEntry defaultPrinter() const = 0;
};

// The installed printers of the platform's print system (CUPS on Linux).
class SystemPrinters final : public PrinterSource {
  public:
    QList<InstalledPrinter> installed() const override;
    PrinterEntry defaultPrinter() const override;
};

struct PrinterChoice {
    QList<PrinterEntry> entries;
    int selected = -1;  // the default printer's entry, -1 when it is not listed
    PrinterEntry defaultPrinter;
};

// The printers that answer, or the default printer alone when none does, with
// the default printer selected. Nothing when the printers could not be asked.
std::optional<PrinterChoice> PrinterList(const PrinterSource& source);
