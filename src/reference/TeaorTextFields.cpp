/*
 * Writes the split code and name lines into the given fields, skipping any null field. On an empty
 * name it writes nothing and returns false.
 */
#include "reference/TeaorTextFields.h"

#include "reference/TeaorSplit.h"

#include <QLineEdit>

bool SplitTeaorText(const QString& code, const QString& name, QLineEdit* codeField,
                    QLineEdit* line1Field, QLineEdit* line2Field) {
    const std::optional<TeaorText> text = SplitTeaorText(code, name);
    if (!text) return false;
    if (codeField != nullptr) codeField->setText(text->code);
    if (line1Field != nullptr) line1Field->setText(text->line1);
    if (line2Field != nullptr) line2Field->setText(text->line2);
    return true;
}
