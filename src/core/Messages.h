#pragma once

#include "core/Prompter.h"

// The short forms the program's code uses to talk to the user.
class Messages {
  public:
    explicit Messages(Prompter& prompter) : prompter_(prompter) {}

    static QString programTitle() { return QStringLiteral("Örvényes"); }
    // The title of the program's warnings and of most of its error messages.
    static QString warningTitle() { return QStringLiteral("Figyelem"); }

    void show(const QString& text, const QString& title, Msg::Icon icon, bool beep = false) {
        prompter_.show({text, title, icon, Msg::Buttons::Ok, Msg::Answer::Ok, beep});
    }
    void error(const QString& text, const QString& title, bool beep = false) {
        show(text, title, Msg::Icon::Critical, beep);
    }
    // Yes/No question; true on Yes.
    bool askYesNo(const QString& text, const QString& title,
                  Msg::Answer defaultAnswer = Msg::Answer::Yes, bool beep = false,
                  Msg::Icon icon = Msg::Icon::Question) {
        return prompter_.show({text, title, icon, Msg::Buttons::YesNo, defaultAnswer, beep}) ==
               Msg::Answer::Yes;
    }
    Msg::Answer ask(const Message& message) { return prompter_.show(message); }
    void beep() { prompter_.beep(); }

  private:
    Prompter& prompter_;
};
