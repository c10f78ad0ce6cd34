#pragma once

#include "common/TestProgramFolder.h"
#include "reference/TeaorClassification.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// A data folder of the test's own beside its program folder copy: fresh copies
// of the delivered LAPOK.MDB and BLOKKOD.MDB, and the context set as a login
// leaves it (data folder, entry code, working year of the fixed clock). Rows go
// straight into the tables, as an earlier run would have left them.
class TestDataFolder {
  public:
    static constexpr int kEntryCode = 7;

    explicit TestDataFolder(TestProgramFolder& folder);

    bool isValid() const { return valid_; }
    QString path() const { return path_; }
    AppContext& context() { return folder_.context(); }

    Database lapok();
    Database blokkod();

    // The register works in TEÁOR'08, as one made before TEÁOR'25, unless a
    // case sets it otherwise here.
    bool useClassification(TeaorClassification classification);

    void exec(const QString& sql, const QVariantList& params = {});
    void execIndex(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid value without rows.
    QVariant value(const QString& sql, const QVariantList& params = {});
    QVariant indexValue(const QString& sql, const QVariantList& params = {});
    int count(const QString& sql, const QVariantList& params = {});
    int indexCount(const QString& sql, const QVariantList& params = {});
    QStringList indexTables();

    void addCompany(int cegkod, const QString& name);
    void addSubmission(int cegkod, int dokkod, const QString& name,
                       const QString& date = QStringLiteral("2026.03.05"));
    // The company's item index table in BLOKKOD.MDB, as the program makes it.
    bool addCompanyIndex(int cegkod);

    // The key row as "NEWKOD/TRANSLOCK".
    QString keyRow(const QString& table);
    void setNextCode(const QString& table, int last);

  private:
    static QVariant firstValue(Database db, const QString& sql, const QVariantList& params);

    TestProgramFolder& folder_;
    QString path_;
    bool valid_ = false;
};
