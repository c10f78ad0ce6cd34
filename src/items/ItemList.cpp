/*
 * Builds the rows of the items list: thirteen headings with relative widths, one item's values
 * turned into thirteen cells, and the live block-9 items of a submission read from LAPOK.MDB in
 * serial order. An empty text is shown as a single blank and a set flag as "X". The heading widths
 * and the cells must stay in the same order, since a column counts as hidden by its heading's
 * width.
 */
#include "items/ItemList.h"

#include "core/AppContext.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kMark = QStringLiteral("X");
// IsHiddenItemColumn treats any width at or below this value as a hidden column.
constexpr double kHidden = 0.00001;

QString cell(const QString& text) {
    return text.isEmpty() ? kBlank : text;
}

QString mark(bool on) {
    return on ? kMark : kBlank;
}

}  // namespace

const QList<ItemListHeading>& ItemListHeadings() {
    // There are three "." headings with kHidden width, at indexes 7, 9 and 10. They line up with
    // ItemListRow's public-benefit mark and its two fixed blanks.
    static const QList<ItemListHeading> headings{{QStringLiteral("«Tsz.»"), 0.05},
                                                 {QStringLiteral("TEÁOR"), 0.05},
                                                 {QStringLiteral("Év"), 0.02},
                                                 {QStringLiteral("Szöveg 1. sor"), 0.2},
                                                 {QStringLiteral("Szöveg 2. sor"), 0.2},
                                                 {QStringLiteral("Töröl"), 0.04},
                                                 {QStringLiteral("Főtev"), 0.04},
                                                 {QStringLiteral("."), kHidden},
                                                 {QStringLiteral("Engedély"), 0.1},
                                                 {QStringLiteral("."), kHidden},
                                                 {QStringLiteral("."), kHidden},
                                                 {QStringLiteral("Változás"), 0.1},
                                                 {QStringLiteral("ID"), 0.05}};
    return headings;
}

bool IsHiddenItemColumn(int column) {
    // A column outside 0..Count returns false before at() is reached.
    return column >= 0 && column < ItemColumn::Count &&
           ItemListHeadings().at(column).width <= kHidden;
}

QString SerialCell(qint64 serial) {
    // A non-zero serial is padded to five places, e.g. 42 gives "   42". A longer number is kept
    // whole, since rightJustified is not asked to truncate.
    if (serial == 0) return kBlank;
    return QString::number(serial).rightJustified(5, u' ');
}

QStringList ItemListRow(const ItemValues& values, qint32 itemCode) {
    // The ninth and tenth cells are always blank, and the last cell holds the item code.
    return {SerialCell(NumericValue(values.serial)),
            cell(values.code),
            cell(values.year),
            cell(values.line1),
            cell(values.line2),
            mark(values.withdrawn),
            mark(values.mainActivity),
            mark(values.publicBenefit),
            cell(values.permit),
            kBlank,
            kBlank,
            cell(values.date404),
            QString::number(itemCode)};
}

std::optional<std::vector<QStringList>> ReadItemList(AppContext& context, int dokKod) {
    try {
        Database lapok = openDataFile(context, context.paths().lapokDb());
        // The filters TETTIPKOD = 9 and TOROLT = FALSE keep only the live block-9 items. ORDER BY
        // BK9_01P2 gives the list its serial order.
        Recordset rs = lapok.openRecordset(
            QStringLiteral(
                "SELECT BK9_01P2,BK9_01S01,BK9_01S06,BK9_01S02,BK9_01S03,BK9_01S04,"
                "BK9_01S05,BK9_01T,BK9_01S401,BK9_01S402,BK9_01S403,BK9_01S404,LAPTETKOD "
                "FROM VA8_9Data WHERE DOKKOD = ? AND TETTIPKOD = 9 AND TOROLT = FALSE "
                "ORDER BY BK9_01P2;"),
            {dokKod});
        std::vector<QStringList> rows;
        rows.reserve(static_cast<size_t>(rs.recordCount()));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            ItemValues values;
            values.serial = rs.text(QStringLiteral("BK9_01P2"));
            values.code = rs.text(QStringLiteral("BK9_01S01"));
            values.year = rs.text(QStringLiteral("BK9_01S06"));
            values.line1 = rs.text(QStringLiteral("BK9_01S02"));
            values.line2 = rs.text(QStringLiteral("BK9_01S03"));
            values.mainActivity = rs.flag(QStringLiteral("BK9_01S04"));
            values.publicBenefit = rs.flag(QStringLiteral("BK9_01S05"));
            values.withdrawn = rs.flag(QStringLiteral("BK9_01T"));
            values.permit = rs.text(QStringLiteral("BK9_01S401"));
            values.date404 = rs.text(QStringLiteral("BK9_01S404"));
            rows.push_back(
                ItemListRow(values, static_cast<qint32>(rs.number(QStringLiteral("LAPTETKOD")))));
        }
        return rows;
    } catch (const DbError&) {
        // Any DbError from opening or reading drops the rows gathered so far and returns nothing.
        return std::nullopt;
    }
}
