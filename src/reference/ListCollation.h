#pragma once

#include <QCollatorSortKey>
#include <QString>

// The order in which the program's lists show their rows: Hungarian alphabetical
// order without regard to case ("Ábrahámhegy" before "Baja", "Cserkeszőlő" after
// "Czakó"), and numbers inside texts by their value, so that serial number 9
// comes before 10. Returns <0, 0 or >0.
int CompareListTexts(const QString& left, const QString& right);

// The key of a text in that order: keys compare as their texts do, but far
// faster, for sorting long lists.
QCollatorSortKey ListSortKey(const QString& text);

// True when text begins with prefix, without regard to case, Hungarian accented
// letters included (Ő = ő, Ű = ű).
bool StartsWithIgnoringCase(QStringView text, const QString& prefix);
