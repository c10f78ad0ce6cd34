#pragma once

#include <QString>

// The names under which the register's files keep the TEÁOR items, spelt as
// the files spell them.

// The sheet type of the TEÁOR sheets 8 and 9, the only sheet type of this
// program: a submission's sheet row (TIPUSKOD), the items' index rows and the
// print list (LAPTIPKOD) carry it, and the master-data picker is called with it.
inline QString TeaorSheetType() {
    return QStringLiteral("VA8_9");
}

// LAPOK.MDB's table of the items.
inline QString ItemTable() {
    return QStringLiteral("VA8_9Data");
}

// The row of the key table KMTKODOK that hands out the items' codes.
inline QString ItemKeyName() {
    return QStringLiteral("VA8_9DATA");
}
