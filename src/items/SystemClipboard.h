#pragma once

#include "core/TextClipboard.h"

// The desktop's clipboard (the application's QClipboard).
class SystemClipboard : public TextClipboard {
  public:
    bool hasText() const override;
    QString text() const override;
    void setText(const QString& text) override;
    void clear() override;
};
