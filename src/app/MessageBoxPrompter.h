#pragma once

#include "core/Prompter.h"

// The program's prompter: a QMessageBox with Hungarian button texts.
class MessageBoxPrompter : public Prompter {
  public:
    Msg::Answer show(const Message& message) override;
    void beep() override;
};
