#pragma once

#include "app/FormWindow.h"
#include "register/ItemsEditorCall.h"
#include "register/RegisterFieldBlocks.h"
#include "register/RegisterForm.h"

class AppContext;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RegisterLookups;
class frmTORZSTEAORSZVAR;

// "Cég és beadvány nyilvántartásba vétele": a company block and a submission
// block in one window, opened by the register browser for a new company with
// its first submission, a new submission, or a change. It shows what
// RegisterPrepare loaded, arranges its frames by RegisterAction and
// RegisterTarget on its first activation, and "&Tárol" checks the fields and
// runs RegisterStore; the window closes afterwards whatever the outcome.
// After a new submission is stored the items editor opens through
// openItemsEditor.
//
// Controls: frameCeg (txtCegnev, CNEV1, cmdIsmetel, txtCegjegyszam,
// txtAdoszam), frameDok (txtDokument, ALAIRO, cmdAlair, HELYSEG, cmdHelyseg,
// txtDatum, cmdGlob_KeloDate), cmdOK, cmdVissza, sbrHelp.
class frmCEGBEUJCEG : public FormWindow {
    Q_OBJECT
  public:
    // picker: the run's master-data picker, whose place and signatory lists
    // survive this window; without one the window makes its own.
    frmCEGBEUJCEG(AppContext& context, const RegisterForm& prepared,
                  frmTORZSTEAORSZVAR* picker = nullptr, QWidget* parent = nullptr);

    // Opens the TEÁOR items editor for a submission just stored.
    ItemsEditorOpener openItemsEditor;

    frmTORZSTEAORSZVAR& picker() const { return *picker_; }

  public slots:
    // Escape leaves the window as "&Mégsem" does.
    void reject() override;

  protected:
    void firstShown() override;

  private:
    void buildWindow();
    void setEnterOrder();
    void arrange();
    bool checkFields();
    void store();
    void leave(int result);
    bool usesCompanyBlock() const;
    bool usesSubmissionBlock() const;

    AppContext& context_;
    RegisterForm form_;
    frmTORZSTEAORSZVAR* picker_ = nullptr;
    int action_ = 0;
    int target_ = 0;

    QGroupBox* frameCeg = nullptr;
    QGroupBox* frameDok = nullptr;
    CompanyBlock company_;
    SubmissionBlock submission_;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdVissza = nullptr;
    QLabel* hintPanel_ = nullptr;
    RegisterLookups* lookups_ = nullptr;
};
