#pragma once

#include <QString>

class QLineEdit;

// Puts a TEÁOR class into a window's code field and two name lines by the break
// mark of its name (see SplitTeaorText in TeaorSplit.h). An empty name leaves the
// fields as they are. Returns true when the fields were written.
bool SplitTeaorText(const QString& code, const QString& name, QLineEdit* codeField,
                    QLineEdit* line1Field, QLineEdit* line2Field);
