#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QWidget;

// Works through the modal windows an action opens, one step per window in the
// order they appear, the way a user would: each step acts on the window (types,
// clicks) and usually closes it or opens the next one. A window that appears
// out of turn is recorded as a failure and closed, so a wrong path cannot hang
// the test; steps left over when the action returns are failures too.
class ModalDriver : public QObject {
    Q_OBJECT
  public:
    using Step = std::function<void(QWidget*)>;

    // The next window expected: its objectName and what to do with it.
    ModalDriver& then(const QString& window, Step step);

    // Runs the action; true when every step ran on its window and nothing else appeared.
    bool run(const std::function<void()>& action);

    // The windows handled, in order, and what went wrong.
    QStringList seen;
    QStringList failures;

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
    bool running_ = false;
};
