#pragma once

#include <QWidget>

class ProgramPaths;
class QFrame;
class QLabel;
class QProgressBar;

// What the shared progress windows have in common: the product picture, a text
// line of the window's own kind and a bar, borderless, without title-bar
// buttons or taskbar entry. The caller sets the text and drives the bar.
class ProgressWindow : public QWidget {
    Q_OBJECT
  public:
    // Centres the window, holds it on top and paints it at once.
    void load();
    QProgressBar* progressBar() const { return ProgressBar1; }

  protected:
    // The window takes ownership of textLine and lays it out under the picture.
    ProgressWindow(const ProgramPaths& paths, QWidget* textLine, QWidget* parent);
    // The framed area that holds picture, text and bar.
    QFrame* edge() const { return edge_; }

  private:
    QLabel* Image1;
    QProgressBar* ProgressBar1;
    QFrame* edge_;
};
