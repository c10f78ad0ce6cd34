#pragma once

#include <QString>
#include <optional>

// A TEÁOR class as the form prints it: the code and the name over two lines.
struct TeaorText {
    QString code;
    QString line1;
    QString line2;
};

// Splits a TEÁOR name at its break mark "_" into the two lines of the form. A
// word broken in two gets "-" at the end of line 1; a break between words keeps
// the blank at the end of line 1. A name without a mark fills line 1 alone.
// An empty name gives nothing, so the fields keep what they hold.
std::optional<TeaorText> SplitTeaorText(const QString& code, const QString& name);
