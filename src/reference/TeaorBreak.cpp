#include "reference/TeaorBreak.h"

namespace TeaorBreak {

namespace {

constexpr QChar kMark = u'_';
constexpr QChar kBlank = u' ';

QString markedAt(const QString& name, qsizetype position) {
    return name.left(position) + kMark + name.mid(position);
}

}  // namespace

std::optional<QString> withBreakMark(const QString& name, int width) {
    if (name.size() <= width) return name;
    // The first line keeps its blank, so a blank at index i gives it i + 1 characters.
    const qsizetype lastBlank = name.lastIndexOf(kBlank, width - 1);
    if (lastBlank >= 0 && name.size() - (lastBlank + 1) <= width)
        return markedAt(name, lastBlank + 1);
    // Earlier blanks only lengthen the second line, so no blank can work: break
    // the word and leave room for the hyphen.
    const qsizetype wordBreak = width - 1;
    if (wordBreak < 1 || name.size() - wordBreak > width) return std::nullopt;
    return markedAt(name, wordBreak);
}

}  // namespace TeaorBreak
