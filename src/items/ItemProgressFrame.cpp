/*
 * A centred group box with one progress bar that hands out ItemProgress callbacks which show,
 * advance and hide it. onStart records the maximum and resets shown_; onValue uses it to repaint
 * and process events only when the whole percentage changes.
 */
#include "items/ItemProgressFrame.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

ItemProgressFrame::ItemProgressFrame(QWidget* window)
    : QGroupBox(QStringLiteral("Adatműveletek folyamatban..."), window) {
    setObjectName(QStringLiteral("frameFETEORTOLT"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    layout->addWidget(bar_);
    resize(420, 70);
    hide();
}

ItemProgress ItemProgressFrame::display() {
    ItemProgress display;
    display.onStart = [this](int maximum) {
        // A maximum below 1 becomes 1, so the percentage below never divides by zero.
        maximum_ = std::max(1, maximum);
        // At -1, shown_ makes the first value repaint whatever its percentage.
        shown_ = -1;
        bar_->setRange(0, maximum_);
        bar_->setValue(0);
        const QWidget* window = parentWidget();
        // parentWidget() is dereferenced, so the frame needs its window as parent.
        move((window->width() - width()) / 2, (window->height() - height()) / 2);
        show();
        raise();
        repaint();
    };
    display.onValue = [this](int value) {
        bar_->setValue(std::min(value, maximum_));
        // Repainting a thousand times would cost more than the work it shows.
        const int percent = value * 100 / maximum_;
        if (percent == shown_) return;
        shown_ = percent;
        repaint();
        // Timers wait too: work they would start must not run inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
    };
    display.onFinish = [this] { hide(); };
    return display;
}
