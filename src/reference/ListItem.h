#pragma once

#include <QCollatorSortKey>
#include <QTreeWidgetItem>
#include <optional>
#include <vector>

// A row of a list view that sorts in the program's list order (Hungarian
// alphabetical order, numbers by value) instead of by character codes, which
// would put "Ábrahámhegy" after "Zalaegerszeg". Windows that add rows to a list
// filled by FillList add ListItems, so that the list keeps one order.
class ListItem : public QTreeWidgetItem {
  public:
    // The item type that tells rows of the program's lists from other items.
    static constexpr int Type = UserType + 1;

    explicit ListItem(const QStringList& texts) : QTreeWidgetItem(texts, Type) {}
    bool operator<(const QTreeWidgetItem& other) const override;
    void setData(int column, int role, const QVariant& value) override;

  private:
    const QCollatorSortKey& sortKey(int column) const;
    // Computed on the first sort by a column: a list of thousands of rows is
    // sorted on every search, and comparing keys is much cheaper than texts.
    mutable std::vector<std::optional<QCollatorSortKey>> keys_;
};
