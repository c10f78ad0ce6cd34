#pragma once

#include "app/FormWindow.h"
#include "register/Companies08.h"

#include <memory>
#include <vector>

class AppContext;
class FileDialogs;
class ListView;
class QLabel;
class QPushButton;

// "Cégek TEÁOR'08 tevékenységekkel": the companies whose latest submission
// still carries TEÁOR'08 codes (Companies08), the codes that split in the
// 08 -> 25 key marked, to be printed on the default printer or written to a
// PDF file. Opened from the register browser.
//
// Controls: lvCegek08 (the list), lblCegekSzama, lblJelmagyarazat (the
// legend of the mark), lblNyomtato (where printing goes), cmdNyomtatas
// "&Nyomtatás", cmdPDF "&PDF", cmdBezar "&Bezár".
class frmCegek08 : public FormWindow {
    Q_OBJECT
  public:
    explicit frmCegek08(AppContext& context, QWidget* parent = nullptr);
    ~frmCegek08() override;

    // The file dialog of "&PDF"; the system's unless a test gives its own.
    void setFileDialogs(FileDialogs& dialogs) { fileDialogs_ = &dialogs; }

    QSize sizeHint() const override { return {1040, 560}; }

  private:
    void buildWindow();
    void load();
    void print();
    void exportPdf();

    AppContext& context_;
    std::vector<Company08> companies_;
    std::unique_ptr<FileDialogs> systemFileDialogs_;
    FileDialogs* fileDialogs_ = nullptr;

    ListView* lvCegek08 = nullptr;
    QLabel* lblCegekSzama = nullptr;
    QLabel* lblJelmagyarazat = nullptr;
    QLabel* lblNyomtato = nullptr;
    QPushButton* cmdNyomtatas = nullptr;
    QPushButton* cmdPDF = nullptr;
    QPushButton* cmdBezar = nullptr;
};
