#include "ModalDriver.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace {

QString nameOf(const QWidget* window) {
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

bool isCalled(const QWidget* window, const QString& name) {
    return window->objectName() == name || QLatin1String(window->metaObject()->className()) == name;
}

// A window that refuses to close (it asks first, say) is hidden, which ends its
// exec() all the same.
void dismiss(QWidget* window) {
    if (!window->close()) window->hide();
}

}  // namespace

ModalDriver& ModalDriver::then(const QString& window, Step step) {
    steps_.push_back({window, std::move(step)});
    return *this;
}

bool ModalDriver::run(const std::function<void()>& action) {
    // Modal windows already open (an editor shown for the test, say) are where
    // the action starts, not windows it opens.
    handled_.clear();
    preexisting_.clear();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isModal()) preexisting_ << window;
    running_ = true;
    clock_.start();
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
    if (modal.isNull() || !modal->isVisible() || preexisting_.contains(modal)) return;
    if (clock_.hasExpired(timeLimit.count())) {
        failures << QStringLiteral("időtúllépés: %1 nyitva maradt").arg(nameOf(modal));
        dismiss(modal);
        return;
    }
    if (handled_.contains(modal)) return;
    handled_ << modal;
    if (steps_.empty() || !isCalled(modal, steps_.front().window)) {
        failures << QStringLiteral("váratlan ablak: %1").arg(nameOf(modal));
        dismiss(modal);
        return;
    }
    const Expected expected = steps_.front();
    steps_.pop_front();
    seen << expected.window;
    expected.step(modal);
    // A check in the step failed and left its window open: nothing else would close it.
    if (QTest::currentTestFailed() && !modal.isNull() && modal->isVisible()) dismiss(modal);
}
