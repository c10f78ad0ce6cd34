#pragma once

#include "app/FormWindow.h"

#include <memory>

class AppContext;
class FileDialogs;
class PrintProgress;
class PrinterPanel;
class PrinterSource;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class ReportEngine;

// "Nyomtatás és fájlexport": prints the submission of the print list, exports
// it to a PDF or Word file, or writes its 13T201T XML file and offers to open
// that in ÁNYK. The caller fills the print list (PrintFormSet) and chooses the
// mode before showing the dialog modally; without setExportMode it prints.
class frmCegbejPrint : public FormWindow {
    Q_OBJECT
  public:
    explicit frmCegbejPrint(AppContext& context, QWidget* parent = nullptr);
    ~frmCegbejPrint() override;

    // The export-mode flag of the caller.
    void setExportMode(bool on) { exportMode_ = on; }
    bool exportMode() const { return exportMode_; }

    // Seams in front of the outside world; the system's own are used otherwise.
    void setFileDialogs(FileDialogs& dialogs) { fileDialogs_ = &dialogs; }
    void setReportEngine(ReportEngine& engine) { engine_ = &engine; }
    void setPrinterSource(const PrinterSource& source);

  protected:
    void firstShown() override;

  private:
    class Progress;

    void buildControls();
    void firstActivation();
    void applyPrintMode();
    void applyExportMode();
    void typeChanged();
    void browse();
    void printerLost();
    void xmlExport();
    void fileExport();
    void print();
    void runOutput(bool exporting);
    QString type() const;
    QString folder() const;
    void setFolder(const QString& folder);
    void closeDialog();

    AppContext& context_;
    bool exportMode_ = false;

    std::unique_ptr<FileDialogs> systemFileDialogs_;
    std::unique_ptr<ReportEngine> programEngine_;
    std::unique_ptr<Progress> progress_;
    FileDialogs* fileDialogs_ = nullptr;
    ReportEngine* engine_ = nullptr;

    // What the dialog found when it was set up.
    int dokkod_ = 0;
    int otherSheets_ = 0;
    bool hasTeaor_ = false;
    int pagesBefore_ = 0;  // lblLapokSumOld

    QGroupBox* frameExport = nullptr;
    QLabel* lblExportCim = nullptr;
    QComboBox* cmbReportType = nullptr;
    QPlainTextEdit* txtDataBasePath = nullptr;
    QCheckBox* chkShowPanel = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLineEdit* txtExpFileName = nullptr;
    PrinterPanel* printerPanel_ = nullptr;
    QGroupBox* frameBottom = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* PRINT_REPORT = nullptr;
    QPushButton* cmdVB = nullptr;
    QPushButton* cmdCB = nullptr;
    QPushButton* Megsem = nullptr;
};

// Opens the dialog modally, centred, for the submission the caller has put in
// the print list, and returns when it has closed.
void ShowPrintExportDialog(AppContext& context, QWidget* parent, bool exportMode);
