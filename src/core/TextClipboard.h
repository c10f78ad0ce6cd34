#pragma once

#include <QString>

// The system clipboard as the items editor uses it: plain text only. The
// windows put the system's one behind it; the logic sees only the text.
class TextClipboard {
  public:
    virtual ~TextClipboard() = default;
    // True when the clipboard holds text (an empty text counts as none).
    virtual bool hasText() const = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void clear() = 0;
};
