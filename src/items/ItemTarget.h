#pragma once

#include <QString>

// The submission and company the item operations work for, as the editor's
// caller named them: the company's index table ("KMT_" and four digits), the
// submission code and the sheet's block code.
struct ItemTarget {
    // The index table name as the caller gave it, for messages.
    QString indexTableName;
    // The company code read from that name; 0 when the name is not "KMT_"
    // followed by four digits.
    int cegKod = 0;
    int dokKod = 0;
    // Written into LAPBKKOD of every index row ("29" for the TEÁOR sheet).
    QString lapBkKod;

    // The index table name rebuilt from the company code, the only spelling
    // that goes into SQL text; empty when the caller's name was not a valid one.
    QString table() const;
};

ItemTarget ItemTargetOf(const QString& indexTableName, int dokKod, const QString& lapBkKod);
