#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the data engine: every failed engine call throws it, and
// the operation that made the call rolls back, closes and reports in its own words.
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& text() const { return text_; }

  private:
    QString text_;
};

// The engine's reason, as the second line of a message about a data file that
// could not be used; nothing when there is none.
inline QString EngineReasonLine(const QString& reason) {
    if (reason.isEmpty()) return {};
    return QStringLiteral("\nAz adatbázis-kezelő válasza: ") + reason;
}
