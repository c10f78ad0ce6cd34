#pragma once

#include <QWidget>

class ProgramPaths;
class QLabel;
class QProgressBar;

// Shared progress window of long operations: picture, one text line, a bar.
// Borderless, without title-bar buttons or taskbar entry. The caller sets the
// text and drives the bar.
//
// Controls: Image1, lblText, ProgressBar1.
class frmTOLTES : public QWidget {
    Q_OBJECT
  public:
    explicit frmTOLTES(const ProgramPaths& paths, QWidget* parent = nullptr);

    // Centres the window, holds it on top and paints it at once.
    void load();
    // Shows the text at once, without waiting for the event loop.
    void setText(const QString& text);
    QString text() const;
    QProgressBar* progressBar() const { return ProgressBar1; }

  private:
    QLabel* Image1;
    QLabel* lblText;
    QProgressBar* ProgressBar1;
};
