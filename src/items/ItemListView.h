#pragma once

#include "items/ItemChecks.h"
#include "items/ItemValues.h"

#include <QList>
#include <QStringList>
#include <QTreeWidget>
#include <vector>

class ProgressRun;

// The items editor's list of stored items (listvTEAOR): the thirteen columns of
// ItemListHeadings, the hidden ones kept, serial numbers right-aligned and the
// rows in serial order. Rows the program sets never count as the user's pick:
// rowPicked fires for a click, or for a key move while the list has the focus.
class ItemListView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit ItemListView(QWidget* parent);

    // Headings and widths, shared out over the list's present width; clears the rows.
    void buildColumns();
    // Whole rows selected and shown with the focus, as the window asks on activation.
    void selectWholeRows();

    // Replaces the rows with those read, moving running by one per row, sorts
    // them and selects the first.
    void setRows(const std::vector<QStringList>& rows, const ProgressRun& running);
    // Brings the rows up to date after a store in mode: a new row goes in by
    // its serial number and is selected, a changed one takes the texts, a
    // deleted one goes and its predecessor is selected. False when a change or
    // deletion finds no current row.
    bool applyStore(ItemMode mode, const QStringList& texts);
    // Adds an imported item at the end; the columns its values do not fill stay empty.
    void addImported(const ItemValues& values, qint32 itemCode);

    int count() const { return topLevelItemCount(); }
    // One more than the last row's serial number, or 1 for an empty list.
    qint64 nextSerialNumber() const;
    // The current row, or the first one made current when there is none; null
    // for an empty list.
    QTreeWidgetItem* currentOrFirst();
    qint32 currentItemCode() const { return itemCodeOf(currentItem()); }
    // The rows as the repeated-activity check reads them.
    QList<ListedItem> listedItems() const;

    // A row's item as the entry fields show it: a blank cell reads as empty
    // text, the serial number and the dates without their padding.
    static ItemValues valuesOf(const QTreeWidgetItem* row);
    static qint32 itemCodeOf(const QTreeWidgetItem* row);

  signals:
    void rowPicked(QTreeWidgetItem* row);

  private:
    QTreeWidgetItem* makeRow(const QStringList& texts) const;
    void sortBySerial();

    bool settingRows_ = false;
};
