/*
 * Shows a give-up window while the database engine keeps calling back during a wait for a locked
 * file. Each waiting call updates the text and restarts a 300 ms timer. When the calls stop, the
 * timer runs finish, which closes the window, removes the application-wide event filter and
 * restores the cursor. While the window is up, the filter swallows user input outside it; Escape
 * or the button sets the flag that waiting returns.
 */
#include "app/FileWaitSign.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
    }
}

}  // namespace

FileWaitSign::FileWaitSign() {
    over_.setSingleShot(true);
    // The engine calls every few milliseconds while it waits; a pause in the
    // calls means the wait is over, one way or the other.
    over_.setInterval(300);
    connect(&over_, &QTimer::timeout, this, &FileWaitSign::finish);
}

FileWaitSign::~FileWaitSign() {
    finish();
}

bool FileWaitSign::waiting(const QString& file, int waitedMs) {
    if (QThread::currentThread() != qApp->thread()) return true;
    // Short waits pass silently. A call with 0 ms marks a new wait, so a give-up from the previous
    // wait is forgotten.
    if (waitedMs < kShowAfterMs) {
        if (waitedMs == 0) gaveUp_ = false;
        return true;
    }
    if (!window_) show();
    text_->setText(QStringLiteral("Egy másik munkaállomás éppen használja a(z) %1 adatfájlt.\n"
                                  "Várakozás: %2 másodperc…\n"
                                  "Ha nem akar tovább várni: Esc vagy „Nem várok tovább”.")
                       .arg(QDir::toNativeSeparators(file))
                       .arg(waitedMs / 1000));
    over_.start();
    // Lets the window paint, and lets its button or Escape be handled, for up to 20 ms before the
    // answer is read.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !gaveUp_;
}

void FileWaitSign::show() {
    gaveUp_ = false;
    window_ = std::make_unique<QWidget>(nullptr,
                                        Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
    window_->setObjectName(QStringLiteral("frmVarakozas"));
    window_->setWindowTitle(QStringLiteral("Várakozás az adatfájlra"));
    text_ = new QLabel(window_.get());
    text_->setObjectName(QStringLiteral("lblVarakozas"));
    auto* giveUp = new QPushButton(QStringLiteral("&Nem várok tovább"), window_.get());
    giveUp->setObjectName(QStringLiteral("cmdFelad"));
    connect(giveUp, &QPushButton::clicked, this, [this] { gaveUp_ = true; });
    auto* layout = new QVBoxLayout(window_.get());
    layout->addWidget(text_);
    layout->addWidget(giveUp, 0, Qt::AlignRight);
    window_->show();
    window_->raise();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The filter is installed only once, however often show runs.
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
}

void FileWaitSign::finish() {
    over_.stop();
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    // The wait cursor is pushed once per window in show and popped here only while a window
    // exists, which keeps push and pop paired.
    if (window_) QGuiApplication::restoreOverrideCursor();
    text_ = nullptr;
    window_.reset();
}

bool FileWaitSign::eventFilter(QObject* watched, QEvent* event) {
    // Events that are not user input always pass. Escape anywhere gives up and is eaten. Other
    // input reaches only the wait window and its children.
    if (!isUserInput(event->type())) return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        gaveUp_ = true;
        return true;
    }
    // The wait window's own button still takes its click.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && window_ && (widget == window_.get() || window_->isAncestorOf(widget)))
        return false;
    return true;
}
