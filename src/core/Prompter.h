#pragma once

#include <QString>

// Every message box and question of the program passes through a Prompter: the
// program shows real message boxes, the tests answer from a script.
namespace Msg {
enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore,
    CancelTryContinue
};
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };
}  // namespace Msg

struct Message {
    QString text;
    QString title;
    Msg::Icon icon = Msg::Icon::None;
    Msg::Buttons buttons = Msg::Buttons::Ok;
    Msg::Answer defaultAnswer = Msg::Answer::Ok;
    bool beep = false;
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    virtual Msg::Answer show(const Message& message) = 0;
    // A beep without a message, as key filters and searches give.
    virtual void beep() = 0;
};
