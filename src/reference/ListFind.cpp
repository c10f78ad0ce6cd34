/*
 * Runs the quick search of the lists. ListFind sorts the list by the search column for the
 * duration of the call through a SearchOrder guard, then walks the rows from the top and selects
 * the first whose cell begins with the trimmed text. On a miss it puts back the row that was
 * current before, and it can beep and shorten the text. The field overload runs the text version
 * on a copy of the field's text and writes the text back only when it changed, with the cursor at
 * its end.
 */
#include "reference/ListFind.h"

#include "app/WaitCursor.h"
#include "core/Messages.h"
#include "reference/ListCollation.h"
#include "reference/ListView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPersistentModelIndex>

namespace {

// Serial numbers are shown right-aligned behind blanks ("    2"); the user types
// the number, so the blanks in front of a cell do not take part.
bool cellBeginsWith(const QString& cell, const QString& prefix) {
    // Only plain spaces are skipped, so the cell "    2" matches the prefix "2".
    qsizetype start = 0;
    while (start < cell.size() && cell.at(start) == u' ') ++start;
    return StartsWithIgnoringCase(QStringView(cell).mid(start), prefix);
}

bool rowMatches(const ListView* list, int row, const QString& prefix, int column) {
    // A column other than 0 makes the search cover columns 1 onward, whatever its own value is.
    // That value only chooses the column to sort by.
    if (column == 0) return cellBeginsWith(list->text(row, 0), prefix);
    for (int c = 1; c < list->columnCount(); ++c)
        if (cellBeginsWith(list->text(row, c), prefix)) return true;
    return false;
}

int firstMatch(const ListView* list, const QString& prefix, int column) {
    for (int row = 0; row < list->rowCount(); ++row)
        if (rowMatches(list, row, prefix, column)) return row;
    return -1;
}

// Sorts the list by the search column for the time of one search and puts its
// own order back afterwards.
class SearchOrder {
  public:
    // The header's sort column and order are captured before the re-sort, so the destructor can
    // put them back.
    SearchOrder(ListView* list, int column)
        : list_(list),
          column_(list->header()->sortIndicatorSection()),
          order_(list->header()->sortIndicatorOrder()) {
        list_->sortRows(column, Qt::AscendingOrder);
    }
    ~SearchOrder() {
        // The old order is restored only when the list sorts at all. The current row may have
        // moved, so it is scrolled into view again.
        if (list_->isSortingEnabled()) list_->sortRows(column_, order_);
        const int current = list_->currentRow();
        if (current >= 0) list_->scrollToRow(current);
    }
    SearchOrder(const SearchOrder&) = delete;
    SearchOrder& operator=(const SearchOrder&) = delete;

  private:
    ListView* list_;
    int column_;
    Qt::SortOrder order_;
};

}  // namespace

bool ListFind(Messages& messages, QString& text, ListView* list, bool beepAndShorten, int column,
              bool suppress) {
    if (suppress || text.isEmpty()) return true;
    if (list == nullptr) return false;
    const WaitCursor wait;
    // This is a persistent index, so it follows its row through the temporary sort.
    const QPersistentModelIndex remembered = list->currentIndex();
    const SearchOrder order(list, column);
    const QString prefix = text.trimmed();
    // The sort has already run by this point. The guard's destructor still restores the order on
    // this return.
    if (prefix.isEmpty()) return false;
    if (const int found = firstMatch(list, prefix, column); found >= 0) {
        list->setCurrentRow(found);
        return true;
    }
    if (beepAndShorten) {
        messages.beep();
        // The prefix is trimmed and then chopped: "Bux " becomes "Bu", and "B" leaves an empty
        // text, which the next call counts as found.
        text = prefix.size() < 2 ? QString() : prefix.chopped(1);
    }
    list->setCurrentIndex(remembered);
    return false;
}

bool ListFind(Messages& messages, QLineEdit* field, ListView* list, bool beepAndShorten, int column,
              bool suppress) {
    if (field == nullptr) return true;
    QString text = field->text();
    const bool found = ListFind(messages, text, list, beepAndShorten, column, suppress);
    // setText is called only when the text was actually shortened, so the field is not rewritten
    // on a hit.
    if (text != field->text()) {
        field->setText(text);
        field->setCursorPosition(static_cast<int>(text.size()));
    }
    return found;
}
