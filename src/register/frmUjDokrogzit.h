#pragma once

#include "app/FormWindow.h"
#include "register/RegisterFieldBlocks.h"

class AppContext;
class QLabel;
class QPushButton;
class RegisterLookups;
class frmTORZSTEAORSZVAR;

// "Beadvány nyilvántartási adatai": a new submission alone, of the company
// WorkCegkod, for the guided flows of the main window. "Tárol" checks (the date
// must fall in WorkingYear) and stores without a question; the outcome is in
// WindowResult (1 stored, 0 left without storing, 3 "Mégsem") and the new
// submission's code in WorkDokkod.
//
// Controls: txtDokument, ALAIRO, cmdAlair, HELYSEG, cmdHelyseg, txtDatum,
// cmdGlob_KeloDate, BtnKivalaszt, BtnMegsem, sbrHelp.
class frmUjDokrogzit : public FormWindow {
    Q_OBJECT
  public:
    // picker: the run's master-data picker; without one the window makes its own.
    explicit frmUjDokrogzit(AppContext& context, frmTORZSTEAORSZVAR* picker = nullptr,
                            QWidget* parent = nullptr);

    frmTORZSTEAORSZVAR& picker() const { return *picker_; }

  public slots:
    // Escape counts as "Mégsem".
    void reject() override;

  protected:
    void firstShown() override;

  private:
    void store();
    void leave(int result);

    AppContext& context_;
    frmTORZSTEAORSZVAR* picker_ = nullptr;
    SubmissionBlock submission_;
    QPushButton* BtnKivalaszt = nullptr;
    QPushButton* BtnMegsem = nullptr;
    QLabel* hintPanel_ = nullptr;
    RegisterLookups* lookups_ = nullptr;
};
