#pragma once

#include <QString>

class Messages;

// The rule of the new-folder window: one folder level under an existing parent,
// made only after the user confirmed it, never over an existing folder.
class NewFolder {
  public:
    explicit NewFolder(Messages& messages) : messages_(messages) {}

    // Asks, creates parent + name (both trimmed) and returns the new folder;
    // empty when the user declined or creating failed (after a message).
    QString create(const QString& parent, const QString& name);

  private:
    void fail(const QString& text);

    Messages& messages_;
};
