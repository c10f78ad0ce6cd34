#pragma once

#include "app/ProgressWindow.h"

class ShadowLabel;

// Shared progress window with a shadowed text line: picture, the text drawn
// twice with a slight offset in two colours, a bar.
//
// Controls: Image1, lblText (a ShadowLabel), ProgressBar1.
class frmCegbeTolt : public ProgressWindow {
    Q_OBJECT
  public:
    explicit frmCegbeTolt(const ProgramPaths& paths, QWidget* parent = nullptr);

    // Shows the text at once, without waiting for the event loop.
    void setText(const QString& text);
    QString text() const;

  private:
    frmCegbeTolt(const ProgramPaths& paths, ShadowLabel* textLine, QWidget* parent);
    ShadowLabel* lblText;
};
