/*
 * Builds a scratch program folder whose data folder holds writable copies of the delivered
 * LAPOK.MDB and BLOKKOD.MDB, then adds company 12, its submission 5 and the company's index table.
 * isValid() must be checked before use: when setting up the folder or files fails, no rows are
 * added. Each helper opens the data file it needs afresh, runs SQL there and returns a plain
 * value. addItem writes an item row in VA8_9Data, its index row in BLOKKOD.MDB and moves the
 * VA8_9DATA key row to the new code.
 */
#pragma once

// A program folder with a data folder of its own for the item tests: fresh
// copies of the delivered LAPOK.MDB and BLOKKOD.MDB, a logged-in run, company
// 12 with its index table KMT_0012 and its submission 5.
#include "common/TestProgramFolder.h"
#include "register/CompanyIndex.h"
#include "register/ItemsEditorCall.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

class ItemsTestData {
  public:
    static constexpr int kCompany = 12;
    static constexpr int kSubmission = 5;

    ItemsTestData() : folder_(std::make_unique<TestProgramFolder>()) {
        const QString data = folder_->scratch(QStringLiteral("adat"));
        AppContext& c = context();
        // The chain short-circuits, so a failed mkpath skips both copies and a failed first copy
        // skips the second.
        valid_ = folder_->isValid() && QDir().mkpath(data) &&
                 QFile::copy(c.paths().sourceLapokDb(), ProgramPaths::lapokDbIn(data)) &&
                 QFile::copy(c.paths().sourceBlokkodDb(), ProgramPaths::blokkodDbIn(data));
        // Gives the owner read and write rights on each copy, so the tests can write the files
        // whatever rights the copy came with.
        QFile::setPermissions(ProgramPaths::lapokDbIn(data), QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(ProgramPaths::blokkodDbIn(data),
                              QFile::ReadOwner | QFile::WriteOwner);
        // The context is pointed at the scratch folder, and entry code and year are set, even when
        // setup failed.
        c.paths().setDataFolder(data);
        c.entryCode = 7;
        // The year comes from the test clock, so a clock at any day in 2026 gives "2026".
        c.workingYear = QString::number(folder_->clock().today().year());
        if (!valid_) return;
        exec(QStringLiteral("INSERT INTO CEGEK VALUES (?, 'Minta', '01-09-563718', "
                            "'24861359-2-42', '', FALSE, 'Minta Kft.', '', '')"),
             {kCompany});
        addSubmission(kSubmission);
        c.workCegkod = kCompany;
        // Replaces the earlier result, so the fixture is valid only if the index table could be
        // ensured. workCegkod is set just before, as the call gets only the context.
        valid_ = EnsureCompanyIndex(c);
    }

    bool isValid() const { return valid_; }
    AppContext& context() { return folder_->context(); }
    ScriptedPrompter& prompter() { return folder_->prompter(); }
    FixedClock& clock() { return folder_->clock(); }

    static QString indexTable() { return CompanyIndexTable(kCompany); }
    // Builds the call the register browser would make: work item 2, the company's index table name
    // as cegKod, and submission 5 unless another one is given.
    static ItemsEditorCall call(int dokkod = kSubmission) {
        ItemsEditorCall call;
        call.workItem = 2;
        call.cegKod = indexTable();
        call.dokKod = dokkod;
        return call;
    }

    // Each call opens its own handle on the file, so no connection stays open between helpers.
    Database lapok() { return openDataFile(context(), context().paths().lapokDb()); }
    Database blokkod() { return openDataFile(context(), context().paths().blokkodDb()); }
    void exec(const QString& sql, const QVariantList& params = {}) { lapok().execute(sql, params); }
    void execIndex(const QString& sql, const QVariantList& params = {}) {
        blokkod().execute(sql, params);
    }

    void addSubmission(int dokkod) {
        exec(QStringLiteral("INSERT INTO DOKUMENTUM VALUES (?, ?, 'beadvány', '2026.03.05', "
                            "'Minta Elek', 'Budapest', FALSE)"),
             {kCompany, dokkod});
    }

    // The first column of the first row, or an invalid value without rows.
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        Database db = lapok();
        const Recordset rs = db.openRecordset(sql, params);
        // With no rows this gives an invalid QVariant, which serialOf and indexSerialOf turn into
        // 0.
        if (rs.recordCount() == 0) return {};
        return rs.field(0).value_or(QVariant());
    }
    QVariant indexValue(const QString& sql, const QVariantList& params = {}) {
        Database db = blokkod();
        const Recordset rs = db.openRecordset(sql, params);
        if (rs.recordCount() == 0) return {};
        return rs.field(0).value_or(QVariant());
    }
    int count(const QString& sql, const QVariantList& params = {}) {
        Database db = lapok();
        return db.openRecordset(sql, params).recordCount();
    }
    int indexCount(const QString& sql, const QVariantList& params = {}) {
        Database db = blokkod();
        return db.openRecordset(sql, params).recordCount();
    }

    // An item written straight into VA8_9Data with its index row, as an
    // earlier store or import left it. Returns its item code.
    struct Item {
        qint64 serial = 0;
        QString code;
        QString line1;
        bool withdrawn = false;
        QString year = QStringLiteral("08");
        bool deleted = false;
        int block = 9;
        int dokkod = kSubmission;
        QString line2 = {};
        QString date = QStringLiteral("2026.01.15");
    };
    // Codes are handed out per fixture, starting after 100: the first item gets 101 and the next
    // 102. The item row and its index row share that code as LAPTETKOD.
    qint32 addItem(const Item& item) {
        const qint32 code = ++lastItemCode_;
        exec(
            QStringLiteral("INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, "
                           "BK9_01P1, BK9_01P2, BK9_01S01, BK9_01S06, BK9_01S02, BK9_01S03, "
                           "BK9_01S04, BK9_01S05, BK9_01T, BK9_01S401, BK9_01S402, BK9_01S403, "
                           "BK9_01S404, TOROLT) VALUES (?, ?, ?, ?, 9, ?, ?, ?, ?, ?, FALSE, "
                           "FALSE, ?, '', ?, ?, ?, ?)"),
            {code, kCompany, item.dokkod, item.block, item.serial, item.code, item.year, item.line1,
             item.line2, item.withdrawn, item.date, item.date, item.date, item.deleted});
        // The index row records withdrawn as 1 or 0 in TOROLVE and deleted in TOROLT, against
        // block '29' and field BK9_01.
        execIndex(QStringLiteral("INSERT INTO ") + indexTable() +
                      QStringLiteral(" (TIPUSKOD, LAPTETKOD, LAPBKKOD, BK_P1, BK_P2, MEZONEV, "
                                     "TOROLVE, TOROLT) VALUES ('VA8_9', ?, '29', 9, ?, 'BK9_01', "
                                     "?, ?)"),
                  {code, item.serial, item.withdrawn ? 1 : 0, item.deleted});
        // Sets both NEWKOD and OLDKOD to the code just used, so the key row matches the items
        // written directly.
        exec(QStringLiteral("UPDATE KMTKODOK SET NEWKOD = ?, OLDKOD = ? WHERE TABLENAME = "
                            "'VA8_9DATA'"),
             {code, code});
        return code;
    }

    qint64 serialOf(qint32 code) {
        return value(QStringLiteral("SELECT BK9_01P2 FROM VA8_9Data WHERE LAPTETKOD = ?"), {code})
            .toLongLong();
    }
    // Reads the serial from the index table, so a test can compare it with serialOf for the same
    // code.
    qint64 indexSerialOf(qint32 code) {
        return indexValue(QStringLiteral("SELECT BK_P2 FROM ") + indexTable() +
                              QStringLiteral(" WHERE LAPTETKOD = ?"),
                          {code})
            .toLongLong();
    }
    // Counts every LAPOK row of submission 5, whatever its company.
    int sheetRows() {
        return count(QStringLiteral("SELECT * FROM LAPOK WHERE DOKKOD = ?"), {kSubmission});
    }
    // The key row as "NEWKOD/TRANSLOCK".
    QString keyRow(const QString& table) {
        Database db = lapok();
        const Recordset rs = db.openRecordset(
            QStringLiteral("SELECT NEWKOD, TRANSLOCK FROM KMTKODOK WHERE TABLENAME = ?"), {table});
        // TRANSLOCK is written as 1 when the flag is set and 0 otherwise, so a NEWKOD of 101 with
        // the flag clear reads "101/0".
        return QStringLiteral("%1/%2")
            .arg(rs.number(QStringLiteral("NEWKOD")))
            .arg(rs.flag(QStringLiteral("TRANSLOCK")) ? 1 : 0);
    }

  private:
    std::unique_ptr<TestProgramFolder> folder_;
    bool valid_ = false;
    // Starts at 100 and only grows, so codes are never reused within one fixture.
    qint32 lastItemCode_ = 100;
};
