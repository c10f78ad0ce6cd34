#pragma once

#include <QVariant>
#include <QVariantList>

namespace SQLite {
class Statement;
class Column;
}  // namespace SQLite

// Moving values between Qt and the engine: bools become the yes/no values -1/0,
// a null QVariant becomes Null, and Null comes back as a null QVariant.
namespace SqlBinding {
void bind(SQLite::Statement& statement, int index, const QVariant& value);
void bindAll(SQLite::Statement& statement, const QVariantList& values);
QVariant valueOf(const SQLite::Column& column);
}  // namespace SqlBinding
