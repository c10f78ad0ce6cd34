/*
 * Writes each message as one UTF-8 line to the prompter's stream and answers at once without
 * waiting. A question gets No, other button sets get their declining answer, and a bare Ok gets
 * Ok.
 */
#include "ConsolePrompter.h"

namespace {

bool isQuestion(Msg::Buttons buttons) {
    return buttons == Msg::Buttons::YesNo || buttons == Msg::Buttons::YesNoCancel;
}

// Picks the answer that declines: No for questions, Cancel or Abort where the buttons offer them,
// and Ok when Ok is the only button.
Msg::Answer refusal(Msg::Buttons buttons) {
    switch (buttons) {
        case Msg::Buttons::YesNo:
        case Msg::Buttons::YesNoCancel:
            return Msg::Answer::No;
        case Msg::Buttons::OkCancel:
        case Msg::Buttons::RetryCancel:
        case Msg::Buttons::CancelTryContinue:
            return Msg::Answer::Cancel;
        case Msg::Buttons::AbortRetryIgnore:
            return Msg::Answer::Abort;
        case Msg::Buttons::Ok:
            break;
    }
    return Msg::Answer::Ok;
}

}  // namespace

Msg::Answer ConsolePrompter::show(const Message& message) {
    QString line = message.title.isEmpty()
                       ? message.text
                       : QStringLiteral("%1: %2").arg(message.title, message.text);
    // Only questions get this second line, which records in the output the No that refusal
    // returns.
    if (isQuestion(message.buttons)) line += QStringLiteral("\n-> Nem");
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream_);
    std::fflush(stream_);
    return refusal(message.buttons);
}
