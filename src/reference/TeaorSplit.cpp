#include "reference/TeaorSplit.h"

std::optional<TeaorText> SplitTeaorText(const QString& code, const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    const qsizetype mark = name.indexOf(u'_');
    if (mark < 0) return TeaorText{code, name, QString()};
    QString line1 = name.left(mark);
    if (!line1.isEmpty() && line1.back() != u' ') line1 += u'-';
    return TeaorText{code, line1, name.mid(mark + 1)};
}
