#pragma once

#include <QString>
#include <optional>

// Free space, in whole megabytes (rounded), of the drive holding folder; empty
// when the drive is not ready or cannot be read.
std::optional<qint64> FreeMBytes(const QString& folder);

// The start-up check window's disk line figure: "⟨whole MB⟩ MByte", or empty
// when the drive is not ready.
QString FreeSpaceText(const QString& folder);
