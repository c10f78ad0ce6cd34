#pragma once

#include "register/RegisterChooser.h"

// "Cég kiválasztása, létrehozása": the live companies by name. "Kiválaszt"
// returns the chosen company in WorkCegkod; "Új  cég" asks the flow for a new
// company, and is hidden when the flow can only go on with a stored one
// (StartFlow 12 and 22).
//
// Controls: lwCegek, lblMagyarazat, cmdKivalaszt, cmdUjCeg, cmdMegsem.
class frmCegValaszt : public RegisterChooser {
    Q_OBJECT
  public:
    explicit frmCegValaszt(AppContext& context, QProgressBar* progress = nullptr,
                           QWidget* parent = nullptr);

  protected:
    ListDefinition listDefinition() const override;
    bool hidesNew() const override;
    void takeCode(int code) override;
};
