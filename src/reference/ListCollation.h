#pragma once

#include <QByteArray>
#include <QString>

// The order in which the program's lists show their rows: Hungarian alphabetical
// order without regard to case ("Ábrahámhegy" before "Baja", "Cserkeszőlő" after
// "Czakó"), and numbers inside texts by their value, so that serial number 9
// comes before 10. Returns <0, 0 or >0.
int CompareListTexts(const QString& left, const QString& right);

// The key of a text in that order: keys compare byte by byte (QByteArray's <)
// as their texts do in Hungarian alphabetical order. The key is made from
// tables, letter by letter, so a list computes it once per row and sorts
// thousands of rows without a collation library:
//   - the letters in the Hungarian alphabet's order, the two- and three-letter
//     ones (cs, dz, dzs, gy, ly, ny, sz, ty, zs) as one letter each, and their
//     long forms (ccs, ggy, ssz, ...) as the letter twice;
//   - accents only where the letters are otherwise equal (a < á, ö < ő), case never;
//   - blanks and punctuation before numbers, numbers by value before letters.
QByteArray ListSortKey(const QString& text);
// The same key written after what out holds, for keys kept side by side.
void AppendListSortKey(QStringView text, QByteArray& out);

// True when text begins with prefix, without regard to case, Hungarian accented
// letters included (Ő = ő, Ű = ű).
bool StartsWithIgnoringCase(QStringView text, const QString& prefix);
