#pragma once

#include "app/FormWindow.h"
#include "tools/TipCycle.h"

class AppContext;
class QCheckBox;
class QLabel;
class QPushButton;

// The tip of the day: a black window on top of the others that shows the tips
// of Tipp.INI one after the other. The tick box decides whether the window
// appears at every start; "&OK" stores that choice, closes the window and
// brings the main window to the front.
//
// Controls: lblHeading, lblTipText, cmdNextTip, cmdOK, chkLoadTipsAtStartup.
class frmTip : public FormWindow {
    Q_OBJECT
  public:
    explicit frmTip(AppContext& context, QWidget* parent = nullptr);

  private:
    void showNextTip();
    void confirm();

    TipCycle tips_;
    QLabel* lblHeading;
    QLabel* lblTipText;
    QPushButton* cmdNextTip;
    QPushButton* cmdOK;
    QCheckBox* chkLoadTipsAtStartup;
};
