/*
 * Builds a program folder whose data folder holds writable copies of the two delivered databases,
 * then points the shared context at that folder, so a test writes only to its own copies. Each
 * accessor opens a new Database handle on one copy per call. The helpers insert company and
 * submission rows with plain positional SQL, set and read the key rows of KMTKODOK, and read back
 * single values, row counts or table names.
 */
#pragma once

// A program folder with a data folder of its own for the register tests: fresh
// copies of the delivered LAPOK.MDB and BLOKKOD.MDB, a logged-in run (entry
// code set) and the working year of the fixed clock.
#include "core/Clock.h"
#include "common/TestProgramFolder.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

class RegisterTestData {
  public:
    // The && chain stops at the first failing step and leaves valid_ false, for example when
    // mkpath fails and no copy is attempted. The permission, folder and context lines below run
    // either way.
    RegisterTestData() : folder_(std::make_unique<TestProgramFolder>()) {
        const QString data = folder_->scratch(QStringLiteral("adat"));
        AppContext& c = context();
        valid_ = folder_->isValid() && QDir().mkpath(data) &&
                 QFile::copy(c.paths().sourceLapokDb(), ProgramPaths::lapokDbIn(data)) &&
                 QFile::copy(c.paths().sourceBlokkodDb(), ProgramPaths::blokkodDbIn(data));
        // Owner read and write are set on both copies, so later writes do not depend on the
        // permissions the copies carried over from the source files.
        QFile::setPermissions(ProgramPaths::lapokDbIn(data), QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(ProgramPaths::blokkodDbIn(data),
                              QFile::ReadOwner | QFile::WriteOwner);
        // From here on the context's data folder is the scratch folder, which lapok() and
        // blokkod() reach through paths().
        c.paths().setDataFolder(data);
        c.entryCode = 7;
        // The working year is taken from the fixed clock, so it is the same on every run.
        c.workingYear = QString::number(folder_->clock().today().year());
    }

    bool isValid() const { return valid_; }
    AppContext& context() { return folder_->context(); }
    ScriptedPrompter& prompter() { return folder_->prompter(); }
    FixedClock& clock() { return folder_->clock(); }
    TestProgramFolder& folder() { return *folder_; }

    // Each call opens a new handle on the copy. The helpers below hold it in a local while they
    // read from it.
    Database lapok() { return openDataFile(context(), context().paths().lapokDb()); }
    Database blokkod() { return openDataFile(context(), context().paths().blokkodDb()); }

    void exec(const QString& sql, const QVariantList& params = {}) { lapok().execute(sql, params); }

    // The first column of the first row, or an invalid value without rows.
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        Database db = lapok();
        const Recordset rs = db.openRecordset(sql, params);
        if (rs.recordCount() == 0) return {};
        // field(0) yields an optional, and an empty one also comes back as an invalid QVariant.
        return rs.field(0).value_or(QVariant());
    }
    int count(const QString& sql, const QVariantList& params = {}) {
        Database db = lapok();
        // The result is the number of rows the query returns, read through recordCount.
        return db.openRecordset(sql, params).recordCount();
    }
    QStringList indexTables() {
        Database db = blokkod();
        return db.tableNames();
    }

    // A company and its submissions written straight into the tables.
    void addCompany(int cegkod, const QString& name) {
        // All nine CEGEK columns are filled by position. Only the code, the name and the second
        // name (the name plus " Kft.") vary. The rest are fixed, including the registry number
        // that the tests compare against.
        exec(QStringLiteral("INSERT INTO CEGEK VALUES (?, ?, '01-09-563718', '24861359-2-42', "
                            "'Fővárosi Törvényszék', FALSE, ?, 'második sor', 'harmadik sor')"),
             {cegkod, name, name + QStringLiteral(" Kft.")});
    }
    void addSubmission(int cegkod, int dokkod, const QString& name,
                       const QString& date = QStringLiteral("2026.03.05")) {
        // The seven DOKUMENTUM columns are filled by position, and the date defaults to
        // 2026.03.05. A caller that needs a deleted submission updates TOROLT afterwards.
        exec(QStringLiteral("INSERT INTO DOKUMENTUM VALUES (?, ?, ?, ?, 'Minta Elek', "
                            "'Budapest', FALSE)"),
             {cegkod, dokkod, name, date});
    }
    // The key row as "NEWKOD/TRANSLOCK".
    QString keyRow(const QString& table) {
        Database db = lapok();
        const Recordset rs = db.openRecordset(
            QStringLiteral("SELECT NEWKOD, TRANSLOCK FROM KMTKODOK WHERE TABLENAME = ?"), {table});
        // For example, NEWKOD 12 with TRANSLOCK set gives "12/1".
        return QStringLiteral("%1/%2")
            .arg(rs.number(QStringLiteral("NEWKOD")))
            .arg(rs.flag(QStringLiteral("TRANSLOCK")) ? 1 : 0);
    }
    void setNextCode(const QString& table, int last) {
        // NEWKOD and OLDKOD both receive last, so the two columns agree after the update.
        exec(QStringLiteral("UPDATE KMTKODOK SET NEWKOD = ?, OLDKOD = ? WHERE TABLENAME = ?"),
             {last, last, table});
    }

  private:
    // Owns the folder. The context, prompter and clock accessors all delegate to it.
    std::unique_ptr<TestProgramFolder> folder_;
    bool valid_ = false;
};
