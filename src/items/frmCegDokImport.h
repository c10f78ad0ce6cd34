#pragma once

#include "app/FormWindow.h"

#include <QString>

class AppContext;
class ListView;
class QProgressBar;
class QPushButton;

// "Cég kiválasztása adatimporthoz": the company and the submission whose items
// the items editor copies. The caller hands over its own index table and
// submission code; "Kiválaszt" replaces them with the chosen ones (or keeps
// them when a list is empty), "Mégsem" empties both.
//
// Controls: lwCegek, lwDok, BtnKivalaszt, BtnMegsem, ProgressBar1.
class frmCegDokImport : public FormWindow {
    Q_OBJECT

  public:
    frmCegDokImport(AppContext& context, const QString& indexTable, const QString& dokKod,
                    QWidget* parent = nullptr);

    // The source: "KMT_" and the company code in four digits, and the
    // submission code; both empty after "Mégsem".
    QString indexTable() const { return indexTable_; }
    QString dokKod() const { return dokKod_; }

    ListView* companies() const { return lwCegek; }
    ListView* submissions() const { return lwDok; }

  protected:
    void firstShown() override;

  private:
    void buildWindow();
    void companyChosen();
    void choose();
    void cancel();

    AppContext& context_;
    QString indexTable_;
    QString dokKod_;
    QString shownCompany_;
    ListView* lwCegek = nullptr;
    ListView* lwDok = nullptr;
    QPushButton* BtnKivalaszt = nullptr;
    QPushButton* BtnMegsem = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};
