#include "reference/ListCollation.h"

#include <QCollator>
#include <QLocale>

namespace {

QCollator makeHungarianCollator() {
    QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    collator.setIgnorePunctuation(false);
    return collator;
}

// Building a collator costs far more than a comparison, and sorting a list
// compares thousands of times; the collator holds no state of the program.
const QCollator& hungarianCollator() {
    static const QCollator collator = makeHungarianCollator();
    return collator;
}

}  // namespace

int CompareListTexts(const QString& left, const QString& right) {
    return hungarianCollator().compare(left, right);
}

QCollatorSortKey ListSortKey(const QString& text) {
    return hungarianCollator().sortKey(text);
}

bool StartsWithIgnoringCase(QStringView text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}
