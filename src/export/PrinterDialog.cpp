/*
 * Shows the Qt print dialog on the system default printer and, once it is confirmed, makes a
 * different chosen printer the new default. The menu command wraps this in the main window's busy
 * guard.
 */
#include "export/PrinterDialog.h"

#include "app/MenuBusy.h"
#include "export/PrinterPlatform.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

void PrinterDialog(QWidget* parent, PrinterDialogMode mode) {
    const QPrinterInfo current = QPrinterInfo::defaultPrinter();
    QPrinter printer(current.isNull() ? QPrinterInfo() : current);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrinterDialog"));
    if (mode == PrinterDialogMode::Print) {
        dialog.setWindowTitle(QStringLiteral("Nyomtatás"));
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize |
                          QAbstractPrintDialog::PrintCollateCopies);
    } else {
        dialog.setWindowTitle(QStringLiteral("Nyomtató beállítás"));
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    }
    if (dialog.exec() != QDialog::Accepted) return;
    const QString chosen = printer.printerName();
    // The result of MakeDefaultPrinter is not checked, so a refusal goes unreported.
    if (!chosen.isEmpty() && chosen != current.printerName()) MakeDefaultPrinter(chosen);
}

void MenuPrinterSetup(MenuBusy& frame, QWidget* parent) {
    // A command already running makes this one return silently; the hold keeps the frame busy
    // while the dialog is open.
    if (frame.busy()) return;
    const MenuBusy::Hold hold(frame);
    PrinterDialog(parent, PrinterDialogMode::Print);
}
