#pragma once

#include <QString>
#include <QtGlobal>

// One TEÁOR change item as the editor's entry fields hold it. The store writes
// the texts as typed, untrimmed, and the marks as ticked.
struct ItemValues {
    QString serial;              // BK9_01P2: the serial number as typed (digits)
    QString code;                // BK9_01S01: TEÁOR code, may be empty
    QString year;                // BK9_01S06: "08" or "03"
    QString line1;               // BK9_01S02
    QString line2;               // BK9_01S03
    bool mainActivity = false;   // BK9_01S04 "Új főtevékenység:"
    bool publicBenefit = false;  // BK9_01S05, not shown by the editor
    bool withdrawn = false;      // BK9_01T "Törölve:"
    QString permit;              // BK9_01S401
    QString date402;             // BK9_01S402, the remembered change date
    QString date403;             // BK9_01S403, the remembered change date
    QString date404;             // BK9_01S404 "A változás időpontja:"
};

// What the editor is doing with the item in hand.
enum class ItemMode { Browse, New, Change, Delete };

// The number a digit field's text stands for, read the way the number fields
// have always been read: leading blanks skipped, then the digits up to the
// first other character; no digits read as 0.
qint64 NumericValue(const QString& text);
