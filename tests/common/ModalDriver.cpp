#include "ModalDriver.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

ModalDriver& ModalDriver::then(const QString& window, Step step) {
    steps_.push_back({window, std::move(step)});
    return *this;
}

bool ModalDriver::run(const std::function<void()>& action) {
    running_ = true;
    schedule();
    action();
    running_ = false;
    for (const Expected& left : steps_)
        failures << QStringLiteral("nem nyílt meg: %1").arg(left.window);
    steps_.clear();
    return failures.isEmpty();
}

void ModalDriver::schedule() {
    QTimer::singleShot(10, this, &ModalDriver::poll);
}

void ModalDriver::poll() {
    if (!running_) return;
    // The next look is booked first: a step that opens another modal window
    // runs inside that window's event loop, where the next look must happen.
    schedule();
    handled_.removeIf([](const QPointer<QWidget>& w) { return w.isNull() || !w->isVisible(); });
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    if (modal.isNull() || !modal->isVisible() || handled_.contains(modal)) return;
    handled_ << modal;
    if (steps_.empty() || steps_.front().window != modal->objectName()) {
        failures << QStringLiteral("váratlan ablak: %1").arg(modal->objectName());
        modal->close();
        return;
    }
    const Expected expected = steps_.front();
    steps_.pop_front();
    seen << modal->objectName();
    expected.step(modal);
}
