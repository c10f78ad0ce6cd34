#pragma once

#include "app/FormWindow.h"
#include "register/RegisterFieldBlocks.h"

class AppContext;
class QLabel;
class QPushButton;

// "Cég nyilvántartási adatai": a new company alone, for the guided flows of the
// main window. "Tárol" checks and stores without a question; the outcome is in
// WindowResult (1 stored, 0 left without storing, 3 "Mégsem") and the new
// company's code in WorkCegkod.
//
// Controls: txtCegnev, CNEV1, cmdIsmetel, txtCegjegyszam, txtAdoszam,
// BtnKivalaszt, BtnMegsem, sbrHelp.
class frmUjCegRogzit : public FormWindow {
    Q_OBJECT
  public:
    explicit frmUjCegRogzit(AppContext& context, QWidget* parent = nullptr);

  public slots:
    // Escape counts as "Mégsem".
    void reject() override;

  protected:
    void firstShown() override;

  private:
    void store();

    AppContext& context_;
    CompanyBlock company_;
    QPushButton* BtnKivalaszt = nullptr;
    QPushButton* BtnMegsem = nullptr;
    QLabel* hintPanel_ = nullptr;
};
