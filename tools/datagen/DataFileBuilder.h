#pragma once

#include <QString>
#include <stdexcept>

class Database;
struct ImportDirective;
struct ListOrderDirective;

class BuildError : public std::runtime_error {
  public:
    explicit BuildError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Makes one delivered data file from its schema script: a new file with the
// data-file password, the script's statements, then its reference lists, all
// in one transaction. The file is built beside the target and put in place
// only when complete, so a failed build never leaves a half-filled file behind.
class DataFileBuilder {
  public:
    DataFileBuilder(QString csvFolder, QString password)
        : csvFolder_(std::move(csvFolder)), password_(std::move(password)) {}

    // Throws BuildError (or the reader's and engine's errors) on any failure.
    void build(const QString& schemaPath, const QString& targetPath) const;

  private:
    void fill(Database& db, const QString& schemaPath) const;
    void import(Database& db, const ImportDirective& directive) const;
    static void putInListOrder(Database& db, const ListOrderDirective& directive);

    QString csvFolder_;
    QString password_;
};
