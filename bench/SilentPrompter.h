#pragma once

#include "core/Prompter.h"

#include <QString>

// The benchmarks' prompter: every message gets its default answer at once, as
// a user's "OK" would give it, so a run never waits on a question; the last
// message is kept for a failing run to say what went wrong.
class SilentPrompter : public Prompter {
  public:
    Msg::Answer show(const Message& message) override {
        last = message.text;
        return message.defaultAnswer;
    }
    void beep() override {}
    QString last;
};
