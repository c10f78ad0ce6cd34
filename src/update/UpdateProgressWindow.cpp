/*
 * Shows each download's text and bar value in a fresh DownloadWindow, a ProgressWindow with a stop
 * button added to its edge, and closes it again. Only one window is held at a time, in a guarded
 * pointer, so a window already destroyed reads as none open.
 */
#include "update/UpdateProgressWindow.h"

#include "app/ProgressWindow.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

namespace {

// frmTOLTES with a way out: a download runs while the user works on, and
// the user may end it.
class DownloadWindow : public ProgressWindow {
  public:
    // The private constructor takes the label built here, so the base window and lblText share one
    // label.
    DownloadWindow(const ProgramPaths& paths, QWidget* parent)
        : DownloadWindow(paths, new QLabel, parent) {}

    void setText(const QString& text) {
        lblText->setText(text);
        lblText->repaint();
    }
    QPushButton* stopButton() const { return cmdMegse; }

  private:
    DownloadWindow(const ProgramPaths& paths, QLabel* textLine, QWidget* parent)
        : ProgressWindow(paths, textLine, parent),
          lblText(textLine),
          cmdMegse(new QPushButton(QStringLiteral("Mégse"))) {
        setObjectName(QStringLiteral("frmTOLTES"));
        lblText->setAlignment(Qt::AlignCenter);
        cmdMegse->setObjectName(QStringLiteral("cmdMegse"));
        edge()->layout()->addWidget(cmdMegse);
        edge()->layout()->setAlignment(cmdMegse, Qt::AlignHCenter);
    }

    QLabel* lblText;
    QPushButton* cmdMegse;
};

}  // namespace

UpdateProgressWindow::UpdateProgressWindow(const ProgramPaths& paths, QWidget* parent)
    : paths_(paths), parent_(parent) {}

UpdateProgressWindow::~UpdateProgressWindow() {
    delete window_.data();
}

void UpdateProgressWindow::show(const QString& text, int value, std::function<void()> stop) {
    // Any window still open is closed first, so a second show replaces it.
    close();
    auto* window = new DownloadWindow(paths_, parent_);
    window_ = window;
    window->setWindowTitle(text);
    window->setText(text);
    window->progressBar()->setRange(0, 10);
    window->progressBar()->setValue(value);
    // Tied to the window, the handler goes away with it; an empty stop function is ignored.
    QObject::connect(window->stopButton(), &QPushButton::clicked, window, [stop = std::move(stop)] {
        if (stop) stop();
    });
    window->load();
}

void UpdateProgressWindow::close() {
    if (!window_) return;
    // Later: the stop button that asked for this may still be at work.
    window_->hide();
    window_->deleteLater();
    // Cleared at once, so a show or close before the deferred deletion finds nothing open.
    window_.clear();
}
