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
