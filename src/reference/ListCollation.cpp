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

}  // namespace

int CompareListTexts(const QString& left, const QString& right) {
    // Building a collator costs far more than a comparison, and sorting a list
    // compares thousands of times; the collator holds no state of the program.
    static const QCollator collator = makeHungarianCollator();
    return collator.compare(left, right);
}

bool StartsWithIgnoringCase(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}
