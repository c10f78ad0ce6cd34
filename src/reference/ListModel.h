#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class ListRowTexts;

// The rows of one of the program's lists: the rows read from a data file,
// shown straight from their shared texts (ListRowTexts) without a text or an
// object per row, and the rows a window adds or changes afterwards. Sorting
// goes by the program's list order (Hungarian alphabetical order, numbers by
// value) instead of character codes, which would put "Ábrahámhegy" after
// "Zalaegerszeg"; each row's key for a column is made once, on the first sort
// by it.
class ListModel : public QAbstractItemModel {
    Q_OBJECT

  public:
    using QAbstractItemModel::QAbstractItemModel;
    ~ListModel() override;

    // The columns and their captions; the rows go.
    void setCaptions(const QStringList& captions);
    QStringList captions() const { return captions_; }

    // The rows read, in the order read. sortedByFirstColumn says that they were
    // read in the list order of the first column, which then counts as sorted.
    void setRows(std::shared_ptr<const ListRowTexts> rows, bool sortedByFirstColumn);
    void clearRows();

    int rowCount() const { return static_cast<int>(order_.size()); }
    int columnCount() const { return static_cast<int>(captions_.size()); }
    QString text(int row, int column) const;
    QStringList rowTexts(int row) const;

    // Adds a row at the end (texts beyond the columns are kept for the row's
    // later reading); returns its row.
    int addRow(const QStringList& texts);
    void removeRow(int row);
    void setText(int row, int column, const QString& text);

    void setCaption(int column, const QString& caption);
    // How a column's cells are aligned, where not to the left.
    void setAlignment(int column, Qt::Alignment alignment) { alignments_[column] = alignment; }
    // A column whose cells show their whole text as a tool tip, for texts
    // longer than the column is wide.
    void setTextAsToolTip(int column) { toolTipColumn_ = column; }

    // Tick boxes in the first column; a row without one is never ticked.
    void addTickBox(int row);
    bool hasTickBox(int row) const;
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);

    // Sorts by a column in the list order (stable, as the lists always were),
    // unless the rows are in that order already. The column the rows are in
    // the order of, or -1: adding a row, or changing a text of that column,
    // leaves them in no column's order until sorted again.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortedColumn() const { return sortedColumn_; }
    Qt::SortOrder sortedOrder() const { return sortedOrder_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    // Rows are known by an entry number that stays while they move: the rows
    // read come first, in the order read, then the rows added.
    int entryAt(int row) const { return order_[static_cast<std::size_t>(row)]; }
    QString entryText(int entry, int column) const;
    const QByteArray& sortKey(int entry, int column) const;
    void forgetKeys(int entry);
    void forgetRows();

    QStringList captions_;
    std::shared_ptr<const ListRowTexts> read_;
    int readCount_ = 0;
    std::vector<QStringList> added_;
    QHash<int, QStringList> changed_;  // rows read whose texts were changed since
    std::vector<int> order_;           // the entries shown, top to bottom
    std::vector<signed char> ticks_;   // by entry: -1 no tick box; empty: none anywhere
    mutable std::vector<std::vector<std::optional<QByteArray>>> keys_;  // by column, then entry
    QHash<int, Qt::Alignment> alignments_;
    int toolTipColumn_ = -1;
    int sortedColumn_ = -1;
    Qt::SortOrder sortedOrder_ = Qt::AscendingOrder;
};
