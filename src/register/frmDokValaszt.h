#pragma once

#include "register/RegisterChooser.h"

// "Beadvány kiválasztása, létrehozása": the live submissions of WorkCegkod by
// name. "Kiválaszt" returns the chosen one in WorkDokkod; "Új beadvány" asks
// for a new submission and is hidden when the flow opens a stored one
// (StartFlow 12).
//
// Controls: lwBeadvanyok, lblMagyarazat, cmdKivalaszt, cmdUjBeadvany, cmdMegsem.
class frmDokValaszt : public RegisterChooser {
    Q_OBJECT
  public:
    explicit frmDokValaszt(AppContext& context, QProgressBar* progress = nullptr,
                           QWidget* parent = nullptr);

  protected:
    ListDefinition listDefinition() const override;
    bool hidesNew() const override;
    void takeCode(int code) override;
};
