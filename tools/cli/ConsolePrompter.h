#pragma once

#include "core/Prompter.h"

#include <cstdio>

// Messages of an unattended run: written to a console stream (standard error),
// every question answered No, as the safe answer when nobody is there to ask.
class ConsolePrompter : public Prompter {
  public:
    explicit ConsolePrompter(std::FILE* stream = stderr) : stream_(stream) {}

    Msg::Answer show(const Message& message) override;
    void beep() override {}

  private:
    std::FILE* stream_;
};
