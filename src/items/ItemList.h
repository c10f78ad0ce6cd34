#pragma once

#include "items/ItemValues.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class AppContext;

// The thirteen columns of the editor's item list.
namespace ItemColumn {
enum : int {
    Serial = 0,
    Code,
    Year,
    Line1,
    Line2,
    Withdrawn,
    MainActivity,
    PublicBenefit,
    Permit,
    Date402,
    Date403,
    Date404,
    ItemCode,
    Count
};
}  // namespace ItemColumn

struct ItemListHeading {
    QString caption;
    double width;  // part of the list's width; the tiny ones hide their column
};

// The headings and widths of the thirteen columns, in order.
const QList<ItemListHeading>& ItemListHeadings();

// True for the columns the list keeps but does not show.
bool IsHiddenItemColumn(int column);

// A serial number as the list shows it: right-aligned in five characters, so
// that sorting the texts sorts the numbers; a single blank for 0.
QString SerialCell(qint64 serial);

// The row texts of an item: a missing value shows as a single blank, the marks
// as "X", the two hidden date columns always blank.
QStringList ItemListRow(const ItemValues& values, qint32 itemCode);

// The submission's live items of block 9, by serial number, as list rows;
// nothing when the data file cannot be read.
std::optional<std::vector<QStringList>> ReadItemList(AppContext& context, int dokKod);
