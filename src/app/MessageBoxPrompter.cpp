#include "app/MessageBoxPrompter.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

namespace {

// A window that keeps itself above the others (the daily tip, a progress
// window) would cover a message opened from it or beside it, and a covered
// modal message leaves the program looking hung.
bool onTopWindowShown() {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

QMessageBox::Icon iconOf(Msg::Icon icon) {
    switch (icon) {
        case Msg::Icon::Information:
            return QMessageBox::Information;
        case Msg::Icon::Exclamation:
            return QMessageBox::Warning;
        case Msg::Icon::Critical:
            return QMessageBox::Critical;
        case Msg::Icon::Question:
            return QMessageBox::Question;
        case Msg::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

std::vector<std::pair<Msg::Answer, QString>> buttonsOf(Msg::Buttons buttons) {
    using A = Msg::Answer;
    switch (buttons) {
        case Msg::Buttons::Ok:
            return {{A::Ok, QStringLiteral("OK")}};
        case Msg::Buttons::OkCancel:
            return {{A::Ok, QStringLiteral("OK")}, {A::Cancel, QStringLiteral("Mégse")}};
        case Msg::Buttons::YesNo:
            return {{A::Yes, QStringLiteral("Igen")}, {A::No, QStringLiteral("Nem")}};
        case Msg::Buttons::YesNoCancel:
            return {{A::Yes, QStringLiteral("Igen")},
                    {A::No, QStringLiteral("Nem")},
                    {A::Cancel, QStringLiteral("Mégse")}};
        case Msg::Buttons::RetryCancel:
            return {{A::Retry, QStringLiteral("Újra")}, {A::Cancel, QStringLiteral("Mégse")}};
        case Msg::Buttons::AbortRetryIgnore:
            return {{A::Abort, QStringLiteral("Megszakítás")},
                    {A::Retry, QStringLiteral("Újra")},
                    {A::Ignore, QStringLiteral("Folytatás")}};
        case Msg::Buttons::CancelTryContinue:
            return {{A::Cancel, QStringLiteral("Mégse")},
                    {A::Retry, QStringLiteral("Újra")},
                    {A::Ignore, QStringLiteral("Folytatás")}};
    }
    return {{A::Ok, QStringLiteral("OK")}};
}

}  // namespace

Msg::Answer MessageBoxPrompter::show(const Message& message) {
    if (message.beep) QApplication::beep();
    QMessageBox box(iconOf(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::vector<std::pair<QAbstractButton*, Msg::Answer>> answers;
    const auto buttons = buttonsOf(message.buttons);
    for (const auto& [answer, caption] : buttons) {
        const bool rejects =
            answer == Msg::Answer::Cancel || answer == Msg::Answer::No || buttons.size() == 1;
        QPushButton* button =
            box.addButton(caption, rejects ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (answer == message.defaultAnswer) box.setDefaultButton(button);
        answers.emplace_back(button, answer);
    }
    if (onTopWindowShown()) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Raised and given the focus once shown, so that Enter, Esc and the
    // buttons' shortcuts reach it whatever window the user looked at last.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    // A question asked in the middle of a busy stretch is answered with the
    // ordinary pointer; the hourglass comes back with the work.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    box.exec();
    if (busy) QGuiApplication::restoreOverrideCursor();
    for (const auto& [button, answer] : answers)
        if (box.clickedButton() == button) return answer;
    // Closed with Esc: the answer of the escape button, else the last one.
    return buttons.size() == 1 ? Msg::Answer::Ok : buttons.back().first;
}

void MessageBoxPrompter::beep() {
    QApplication::beep();
}
