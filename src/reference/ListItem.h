#pragma once

#include <QTreeWidgetItem>

// A row of a list view that sorts in the program's list order (Hungarian
// alphabetical order, numbers by value) instead of by character codes, which
// would put "Ábrahámhegy" after "Zalaegerszeg". Windows that add rows to a list
// filled by FillList add ListItems, so that the list keeps one order.
class ListItem : public QTreeWidgetItem {
  public:
    explicit ListItem(const QStringList& texts) : QTreeWidgetItem(texts, UserType) {}
    bool operator<(const QTreeWidgetItem& other) const override;
};
