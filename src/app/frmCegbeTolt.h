#pragma once

#include <QWidget>

class ProgramPaths;
class QLabel;
class QProgressBar;
class ShadowLabel;

// Shared progress window with a shadowed text line: picture, the text drawn
// twice with a slight offset in two colours, a bar. Borderless, without
// title-bar buttons or taskbar entry. The caller sets the text and drives the bar.
//
// Controls: Image1, lblText (a ShadowLabel), ProgressBar1.
class frmCegbeTolt : public QWidget {
    Q_OBJECT
  public:
    explicit frmCegbeTolt(const ProgramPaths& paths, QWidget* parent = nullptr);

    // Centres the window, holds it on top and paints it at once.
    void load();
    // Shows the text at once, without waiting for the event loop.
    void setText(const QString& text);
    QString text() const;
    QProgressBar* progressBar() const { return ProgressBar1; }

  private:
    QLabel* Image1;
    ShadowLabel* lblText;
    QProgressBar* ProgressBar1;
};
