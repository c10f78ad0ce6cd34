#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the second click of a double click from landing in a window that the
// first click opened under the pointer: such a window ignores mouse clicks
// that arrive within the system's double-click interval after it appears.
// Installed once on the application by the program.
class StrayClickGuard : public QObject {
  public:
    explicit StrayClickGuard(QObject* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool withinInterval(const QElapsedTimer& since) const;

    QElapsedTimer sinceRelease_;
    QElapsedTimer sinceGuardedShow_;
    QPointer<QWidget> guarded_;
};
