#include "app/WindowRoutines.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QWidget>

namespace {

QRect screenArea(const QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void centre(QWidget* window, const QRect& ownerArea) {
    const QRect area = ownerArea.isValid() ? ownerArea : screenArea(window);
    if (!area.isValid()) return;
    if (!window->isVisible()) window->adjustSize();
    // The frame is not known before the first show; the client size is close enough then.
    const QSize size = window->isVisible() ? window->frameGeometry().size() : window->size();
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

// Ends a local event loop when the watched window is hidden.
class HideWatcher : public QObject {
  public:
    HideWatcher(QWidget* window, QEventLoop& loop) : loop_(loop) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return QObject::eventFilter(watched, event);
    }

  private:
    QEventLoop& loop_;
};

int runModal(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) return dialog->exec();
    const Qt::WindowModality before = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QPointer<QWidget> guard(window);
    HideWatcher watcher(window, loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (window->isVisible()) loop.exec();
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
    return 0;
}

}  // namespace

int ShowCentered(QWidget* window, const QRect& ownerArea, std::optional<int> mode) {
    if (window == nullptr) return 0;
    centre(window, ownerArea);
    if (mode && *mode % 2 != 0) return runModal(window);
    window->show();
    return 0;
}

void KeepOnTop(QWidget* window, bool on) {
    if (window == nullptr) return;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) {
        QCoreApplication::processEvents();
        return;
    }
    // Changing a window flag hides the window and may let the platform place it
    // anew; put it back where it was.
    const bool wasVisible = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible) {
        window->setGeometry(geometry);
        window->show();
    }
    QCoreApplication::processEvents();
}

void CountProgress(QProgressBar* bar, int from, int to) {
    if (bar == nullptr) return;
    bar->setVisible(true);
    bar->setRange(std::min(from, to), std::max(from, to));
    // The bar is drawn about once per percent: a repaint per step would be the
    // whole cost of the count.
    const int span = std::abs(to - from);
    const int stride = std::max(1, span / 100);
    const int step = from <= to ? 1 : -1;
    for (int done = 0; done <= span; done += stride) {
        bar->setValue(from + step * done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (bar->value() != to) {
        bar->setValue(to);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
