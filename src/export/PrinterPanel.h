#pragma once

#include "export/PrinterList.h"

#include <QList>
#include <QObject>
#include <QString>

class AppContext;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The printer side of the print and export dialog, as three frames the dialog
// lays out: the printer (framePrinter: its name in cmbNyomtatoNev, its driver
// in DriverNev with the port as tool tip, and "&Beállítás..."), the range of
// TEÁOR items (frameTolig) and the copies (framePeldany: Peldanyszam,
// OldalakSzama, chkLevalogat with its two pictures).
class PrinterPanel : public QObject {
    Q_OBJECT
  public:
    PrinterPanel(AppContext& context, QWidget* dialog);

    QGroupBox* printerFrame() const { return framePrinter; }
    QGroupBox* rangeFrame() const { return frameTolig; }
    QGroupBox* copiesFrame() const { return framePeldany; }

    // Where the printers come from; the system's unless a test gives its own.
    void setPrinterSource(const PrinterSource& source) { source_ = &source; }
    // Lists the printers that answer with the default one chosen; false when
    // the printers could not be asked.
    bool fillPrinters();
    QString printerName() const;
    void setSetupEnabled(bool enabled);
    // Export takes none of the frames.
    void setFramesEnabled(bool enabled);

    // No pages counted and a range of 0 to 0, before the print list is read.
    void clearCounts();
    void setPages(int pages);
    int pages() const;
    // The submission's items run from first to last; the range starts as all of them.
    void offerRange(int first, int last);
    // A submission without items has no range to choose.
    void hideRange();
    // Whether the range typed can be printed; an error is reported, put right
    // where it can be and the field at fault takes the focus.
    bool rangeAccepted();
    int firstItem() const;
    int lastItem() const;
    // Copies as typed, 1 when left empty, at most 255.
    int copies() const;
    bool collate() const;
    void focusCopies();

  signals:
    // The printer dialog or the printers after it failed: the dialog reports
    // it, and nothing can be printed now.
    void printerLost();

  private:
    void buildPrinterFrame(QWidget* dialog);
    void buildRangeFrame(QWidget* dialog);
    void buildCopiesFrame(QWidget* dialog);
    void copiesChanged();
    void collateToggled();
    void printerChosen(int index);
    void printerSetup();
    void showPrinter(const PrinterEntry& printer);

    AppContext& context_;
    QWidget* dialog_;
    SystemPrinters systemPrinters_;
    const PrinterSource* source_ = &systemPrinters_;
    QList<PrinterEntry> printers_;
    int lastFound_ = 0;  // lblTeaorIgOld

    QGroupBox* framePrinter = nullptr;
    QComboBox* cmbNyomtatoNev = nullptr;
    QLabel* DriverNev = nullptr;
    QPushButton* cmdPrintSetup = nullptr;
    QGroupBox* frameTolig = nullptr;
    QLineEdit* txtTeaorTol = nullptr;
    QLineEdit* txtTeaorIg = nullptr;
    QGroupBox* framePeldany = nullptr;
    QLineEdit* Peldanyszam = nullptr;
    QLabel* OldalakSzama = nullptr;
    QCheckBox* chkLevalogat = nullptr;
    QLabel* imgLevalogat = nullptr;
    QLabel* imgNemLevalogat = nullptr;
};
