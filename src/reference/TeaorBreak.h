#pragma once

#include <QString>
#include <optional>

// TEÁOR names are printed on two form lines of fixed width. The reference data
// marks the place where a long name breaks with one "_", which the TEÁOR text
// split (SplitTeaorText, TeaorSplit.h) turns back into the two lines. The data
// generator places the marks by this rule.
namespace TeaorBreak {

// Width of one description line on the form (BK9_01S02, BK9_01S03).
inline constexpr int kLineWidth = 50;

// The name with its break mark: unchanged when it fits one line; otherwise one
// "_" after the last blank that lets both lines fit, or, when no blank does,
// after the first width - 1 characters (the split then adds a hyphen). Empty
// when the name cannot be laid out on two lines at all.
std::optional<QString> withBreakMark(const QString& name, int width = kLineWidth);

}  // namespace TeaorBreak
