#pragma once

#include <QSize>

class QWidget;

// Gives a window of long lists the size it is best read at, or as much of
// it as the screen has room for.
void fitToScreen(QWidget* window, const QSize& wanted);
