#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>

// Works through the modal windows an action opens, one step per window in the
// order they appear, the way a user would: each step acts on the window (types,
// clicks) and usually closes it or opens the next one. A window is known by its
// objectName or, for windows without one, by its class name. Modal windows
// already open when the action starts are left alone.
//
// A wrong path must not hang the test program: a window that appears out of
// turn is recorded as a failure and closed, a window whose step failed the test
// is closed, and after timeLimit any window the action opened is closed.
// Steps left over when the action returns are failures too.
class ModalDriver : public QObject {
    Q_OBJECT
  public:
    using Step = std::function<void(QWidget*)>;

    // The next window expected and what to do with it.
    ModalDriver& then(const QString& window, Step step);

    // The same for a window of class Window, handed over as one.
    template <typename Window>
    ModalDriver& then(std::function<void(Window*)> step) {
        const QString name = QString::fromLatin1(Window::staticMetaObject.className());
        return then(name, [this, name, step](QWidget* window) {
            if (auto* typed = qobject_cast<Window*>(window))
                step(typed);
            else
                failures << QStringLiteral("nem %1: %2").arg(name, window->objectName());
        });
    }

    // Runs the action; true when every step ran on its window and nothing else appeared.
    bool run(const std::function<void()>& action);

    // The windows handled, in order, and what went wrong.
    QStringList seen;
    QStringList failures;

    std::chrono::milliseconds timeLimit{120000};

  private:
    void poll();
    void schedule();

    struct Expected {
        QString window;
        Step step;
    };
    std::deque<Expected> steps_;
    // Windows handled and still open: when their child windows close they are
    // the active modal window again, which is not a new window.
    QList<QPointer<QWidget>> handled_;
    QList<QPointer<QWidget>> preexisting_;
    QElapsedTimer clock_;
    bool running_ = false;
};
