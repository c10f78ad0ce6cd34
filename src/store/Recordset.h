#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

class Database;
class ServerConnection;

// The rows of one query, read at once, with a current row as a DAO recordset has
// it. Field names compare without regard to case. A recordset over a plain
// single-table SELECT can also add, change and delete rows; it must not outlive
// its Database.
class Recordset {
  public:
    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool eof() const { return current_ >= recordCount(); }
    bool bof() const { return current_ < 0 || recordCount() == 0; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Position of the current row in percent, for progress bars.
    double percentPosition() const;

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    QString fieldName(int index) const { return fields_.at(index); }
    QStringList fieldNames() const { return fields_; }
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }

    // The value, or no value for Null. An unknown name throws DbError.
    std::optional<QVariant> field(const QString& name) const;
    std::optional<QVariant> field(int index) const;
    // Convenience readers: Null reads as "" / 0 / false.
    QString text(const QString& name) const;
    qint64 number(const QString& name) const;
    bool flag(const QString& name) const;

    // Writing, for recordsets over one table: addNew or edit, setField, update.
    void addNew();
    void edit();
    // A bool is stored as the yes/no value -1 or 0; a null QVariant as Null.
    void setField(const QString& name, const QVariant& value);
    void update();
    void cancelUpdate();
    void deleteCurrent();
    // Makes the row written last the current row (Bookmark = LastModified).
    void moveToLastModified();

    bool updatable() const { return !table_.isEmpty(); }

  private:
    friend class Database;
    struct Row {
        qint64 rowid = 0;
        QVariantList values;
    };
    enum class EditMode { None, Edit, AddNew };

    Recordset() = default;
    int indexOf(const QString& name) const;
    const Row& currentRow() const;
    void requireUpdatable() const;
    Row reread(qint64 rowid) const;
    void updateOnServer(ServerConnection& server, const QStringList& columns,
                        const QVariantList& values);

    Database* db_ = nullptr;
    QString table_;
    QString selectList_;
    QStringList fields_;
    std::vector<Row> rows_;
    int current_ = 0;
    EditMode mode_ = EditMode::None;
    QVariantList pending_;
    std::vector<bool> changed_;
    qint64 lastModified_ = -1;
};
