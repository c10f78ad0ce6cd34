#pragma once

#include "app/FormWindow.h"
#include "tools/ProgramVersion.h"

class QLabel;
class QPushButton;

// The about box: the product title large and embossed, and the program's
// version. "&OK" (Enter or Esc) closes it.
//
// Controls: lblTitle, lblVersion, cmdOK.
class frmAbout : public FormWindow {
    Q_OBJECT
  public:
    explicit frmAbout(QWidget* parent = nullptr,
                      const ProgramVersion& version = ProgramVersion::current());

  private:
    QWidget* lblTitle;
    QLabel* lblVersion;
    QPushButton* cmdOK;
};
