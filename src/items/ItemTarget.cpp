/*
 * Reads the company code out of the caller's index table name and rebuilds the name from that
 * number for SQL.
 */
#include "items/ItemTarget.h"

#include "register/CompanyIndex.h"

#include <QRegularExpression>

QString ItemTarget::table() const {
    return CompanyIndexTable(cegKod);
}

ItemTarget ItemTargetOf(const QString& indexTableName, int dokKod, const QString& lapBkKod) {
    // "KMT_0042" gives 42; "KMT_42", "kmt_0042" or any other text gives 0.
    static const QRegularExpression pattern(QStringLiteral("^KMT_([0-9]{4})$"));
    const QRegularExpressionMatch match = pattern.match(indexTableName);
    return ItemTarget{indexTableName, match.hasMatch() ? match.captured(1).toInt() : 0, dokKod,
                      lapBkKod};
}
