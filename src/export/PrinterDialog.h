#pragma once

class MenuBusy;
class QWidget;

// The two forms of the system printer dialog.
enum class PrinterDialogMode {
    Print,  // "Nyomtatás", without the page choice
    Setup,  // "Nyomtató beállítás"
};

// Shows the system printer dialog; the printer chosen and confirmed becomes the
// default printer, which every print goes to. Cancelling, or a printer the
// system would not make the default, changes nothing and says nothing.
void PrinterDialog(QWidget* parent, PrinterDialogMode mode);

// The main window's "Nyomtatóbeállítás": the printer dialog as a command of
// the main window, when no other one runs.
void MenuPrinterSetup(MenuBusy& frame, QWidget* parent);
