#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTreeWidgetItem>
#include <memory>
#include <optional>
#include <vector>

class ListRowTexts;

// A row of a list view that sorts in the program's list order (Hungarian
// alphabetical order, numbers by value) instead of by character codes, which
// would put "Ábrahámhegy" after "Zalaegerszeg". Windows that add rows to a list
// filled by FillList add ListItems, so that the list keeps one order.
//
// The item holds its texts itself rather than in QTreeWidgetItem's storage: a
// row of a filled list reads them from the list's shared row texts the first
// time it is shown, searched or sorted, so filling thousands of rows makes no
// text. The item's own columnCount() therefore says 0; ask the list.
class ListItem : public QTreeWidgetItem {
  public:
    // The item type that tells rows of the program's lists from other items.
    static constexpr int Type = UserType + 1;

    explicit ListItem(const QStringList& texts) : QTreeWidgetItem(Type), texts_(texts) {}
    ListItem(std::shared_ptr<const ListRowTexts> rows, qsizetype row)
        : QTreeWidgetItem(Type), rows_(std::move(rows)), row_(row) {}

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

  private:
    const QStringList& texts() const;
    const QByteArray& sortKey(int column) const;

    mutable QStringList texts_;
    // The list's rows and this item's row in them, until the texts are read.
    mutable std::shared_ptr<const ListRowTexts> rows_;
    qsizetype row_ = -1;
    // Computed on the first sort by a column: a list of thousands of rows is
    // sorted on every header click, and comparing keys is cheaper than texts.
    mutable std::vector<std::optional<QByteArray>> keys_;
};
