#pragma once

#include "reference/ListModel.h"

#include <QStringList>
#include <QTreeView>
#include <memory>

class ListRowTexts;

// A list in report view: one line per row, whole rows selected, columns with
// captions, sorted by a header click in the program's list order. Rows are
// known by their place in the list as it is shown now (0 the top one).
class ListView : public QTreeView {
    Q_OBJECT

  public:
    explicit ListView(QWidget* parent = nullptr);

    ListModel& rows() { return *model_; }
    const ListModel& rows() const { return *model_; }

    // The columns and their captions, without rows.
    void setColumns(const QStringList& captions);
    void setCaption(int column, const QString& caption) { model_->setCaption(column, caption); }
    int columnCount() const { return model_->columnCount(); }
    int rowCount() const { return model_->rowCount(); }
    QString text(int row, int column) const { return model_->text(row, column); }
    QStringList rowTexts(int row) const { return model_->rowTexts(row); }

    // Shows rows read; see ListModel::setRows.
    void showRows(std::shared_ptr<const ListRowTexts> rows, bool sortedByFirstColumn);
    // Removes every row; the columns stay.
    void clearRows();
    // Adds a row, at its place in the order when the list is sorted; returns its row.
    int addRow(const QStringList& texts);
    void removeRow(int row);
    // Changes a cell; a sorted list keeps its order.
    void setText(int row, int column, const QString& text);

    // The row with the focus, which a single-selection list also selects; -1
    // for none. setCurrentRow(-1) leaves no row current.
    int currentRow() const;
    void setCurrentRow(int row);
    void scrollToRow(int row);

    // Sorts by a column now and marks the header so; whether a header click
    // sorts stays as it was.
    void sortRows(int column, Qt::SortOrder order);
    // Shows the header's sort mark on the first column for rows that are in
    // its order already, and sorts by a header click from now on.
    void showAsSortedByFirstColumn();

  signals:
    void currentRowChanged(int row);
    void rowClicked(int row);
    void rowDoubleClicked(int row);

  private:
    // A list sorted by its header sorts again after a row was added or changed.
    void keepSorted();

    // A child, as Qt's own item views hold their models: it goes after the
    // view has let go of it.
    ListModel* model_;
};
