#pragma once

#include "app/ProgressWindow.h"

class QLabel;

// Shared progress window of long operations: picture, one text line, a bar.
//
// Controls: Image1, lblText, ProgressBar1.
class frmTOLTES : public ProgressWindow {
    Q_OBJECT
  public:
    explicit frmTOLTES(const ProgramPaths& paths, QWidget* parent = nullptr);

    // Shows the text at once, without waiting for the event loop.
    void setText(const QString& text);
    QString text() const;

  private:
    frmTOLTES(const ProgramPaths& paths, QLabel* textLine, QWidget* parent);
    QLabel* lblText;
};
