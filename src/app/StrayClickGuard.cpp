/*
 * Swallows mouse clicks aimed at a window that appears within the double-click interval after a
 * mouse release. Every release that gets through restarts sinceRelease_. A window shown while that
 * timer is within the interval becomes guarded_ and starts sinceGuardedShow_. Presses, double
 * clicks and releases on any widget of that window are then dropped until its own interval runs
 * out. guarded_ is a QPointer, so it becomes null when the window is destroyed.
 */
#include "app/StrayClickGuard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

StrayClickGuard::StrayClickGuard(QObject* parent) : QObject(parent) {}

bool StrayClickGuard::withinInterval(const QElapsedTimer& since) const {
    // An unstarted timer means no release or guarded show yet, so nothing counts as within the
    // interval.
    return since.isValid() && since.elapsed() < QApplication::doubleClickInterval();
}

bool StrayClickGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show: {
            auto* window = qobject_cast<QWidget*>(watched);
            // Only a window that a click has just opened is guarded.
            if (window && window->isWindow() && withinInterval(sinceRelease_)) {
                guarded_ = window;
                sinceGuardedShow_.start();
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Returning true stops the event, so the widget under the pointer never sees the stray
            // click.
            if (widget && guarded_ && widget->window() == guarded_ &&
                withinInterval(sinceGuardedShow_))
                return true;
            // Only releases that got through restart the timer, so a swallowed release never
            // guards a window opened afterwards.
            if (event->type() == QEvent::MouseButtonRelease) sinceRelease_.start();
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
