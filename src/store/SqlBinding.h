#pragma once

#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;

namespace SQLite {
class Statement;
class Column;
}  // namespace SQLite

// Moving values between Qt and the engine: bools become the yes/no values -1/0,
// a null QVariant becomes Null, and Null comes back as a null QVariant.
namespace SqlBinding {
void bind(SQLite::Statement& statement, int index, const QVariant& value);
void bindAll(SQLite::Statement& statement, const QVariantList& values);
// The same on a raw statement; returns the engine's result code.
int bindAll(sqlite3_stmt* statement, const QVariantList& values);
QVariant valueOf(const SQLite::Column& column);
// The same straight from a stepped statement, for reading many rows.
QVariant valueOf(sqlite3_stmt* statement, int column);
}  // namespace SqlBinding
