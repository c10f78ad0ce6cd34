#pragma once

#include <QRect>
#include <optional>

class QWidget;

// Moves the window to the centre of the screen (or of ownerArea when given) and
// shows it. Modal when |mode| is odd: a QDialog runs exec() and its result is
// returned; any other window is shown application-modal and the call returns
// when it is hidden or destroyed. Modeless (returns 0 at once) when mode is
// omitted or even.
int ShowCentered(QWidget* window, const QRect& ownerArea = {}, std::optional<int> mode = {});

// Holds the window above all others (on) or releases it, without moving or
// resizing it, then lets pending window messages run.
void KeepOnTop(QWidget* window, bool on);

class QProgressBar;

// Advances the bar from `from` to `to`, repainting as it goes, without pauses.
// User input waits until the count is over, as the start-up displays require.
void CountProgress(QProgressBar* bar, int from, int to);
