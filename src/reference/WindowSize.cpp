/*
 * Resizes the window to the wanted size, but at least its minimum size hint and at most the
 * primary screen's available area.
 */
#include "reference/WindowSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void fitToScreen(QWidget* window, const QSize& wanted) {
    QSize size = wanted.expandedTo(window->minimumSizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    window->resize(size);
}
