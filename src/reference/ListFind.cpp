#include "reference/ListFind.h"

#include "app/WaitCursor.h"
#include "core/Messages.h"
#include "reference/ListCollation.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Serial numbers are shown right-aligned behind blanks ("    2"); the user types
// the number, so the blanks in front of a cell do not take part.
bool cellBeginsWith(const QString& cell, const QString& prefix) {
    qsizetype start = 0;
    while (start < cell.size() && cell.at(start) == u' ') ++start;
    return StartsWithIgnoringCase(QStringView(cell).mid(start), prefix);
}

bool rowMatches(const QTreeWidgetItem* item, const QString& prefix, int column, int columns) {
    if (column == 0) return cellBeginsWith(item->text(0), prefix);
    for (int c = 1; c < columns; ++c)
        if (cellBeginsWith(item->text(c), prefix)) return true;
    return false;
}

QTreeWidgetItem* firstMatch(const QTreeWidget* list, const QString& prefix, int column) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (rowMatches(item, prefix, column, list->columnCount())) return item;
    }
    return nullptr;
}

// Sorts the list by the search column for the time of one search and puts its
// own sorting back afterwards.
class SearchOrder {
  public:
    SearchOrder(QTreeWidget* list, int column)
        : list_(list),
          wasSorted_(list->isSortingEnabled()),
          column_(list->header()->sortIndicatorSection()),
          order_(list->header()->sortIndicatorOrder()) {
        inOrder_ = wasSorted_ && column_ == column && order_ == Qt::AscendingOrder;
        if (inOrder_) return;
        list_->setSortingEnabled(false);
        list_->sortItems(column, Qt::AscendingOrder);
    }
    ~SearchOrder() {
        if (!inOrder_ && wasSorted_) {
            list_->header()->setSortIndicator(column_, order_);
            list_->setSortingEnabled(true);
        }
        if (QTreeWidgetItem* current = list_->currentItem()) list_->scrollToItem(current);
    }
    SearchOrder(const SearchOrder&) = delete;
    SearchOrder& operator=(const SearchOrder&) = delete;

  private:
    QTreeWidget* list_;
    bool wasSorted_;
    int column_;
    Qt::SortOrder order_;
    bool inOrder_ = false;
};

}  // namespace

bool ListFind(Messages& messages, QString& text, QTreeWidget* list, bool beepAndShorten, int column,
              bool suppress) {
    if (suppress || text.isEmpty()) return true;
    if (list == nullptr) return false;
    const WaitCursor wait;
    QTreeWidgetItem* remembered = list->currentItem();
    const SearchOrder order(list, column);
    const QString prefix = text.trimmed();
    if (prefix.isEmpty()) return false;
    if (QTreeWidgetItem* found = firstMatch(list, prefix, column)) {
        list->setCurrentItem(found);
        return true;
    }
    if (beepAndShorten) {
        messages.beep();
        text = prefix.size() < 2 ? QString() : prefix.chopped(1);
    }
    list->setCurrentItem(remembered);
    return false;
}

bool ListFind(Messages& messages, QLineEdit* field, QTreeWidget* list, bool beepAndShorten,
              int column, bool suppress) {
    if (field == nullptr) return true;
    QString text = field->text();
    const bool found = ListFind(messages, text, list, beepAndShorten, column, suppress);
    if (text != field->text()) {
        field->setText(text);
        field->setCursorPosition(static_cast<int>(text.size()));
    }
    return found;
}
