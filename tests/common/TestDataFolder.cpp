/*
 * Builds a test's data folder. The constructor copies the two delivered data files into a scratch
 * folder beside the program folder, points the shared context at that folder and switches the
 * register to TEÁOR'08. Every helper after that opens a fresh Database on one of the two files
 * through openDataFile() with the same context, and uses it only for that call. exec, value and
 * count work on LAPOK, and their index counterparts work on BLOKKOD.
 */
#include "common/TestDataFolder.h"

#include "register/CompanyIndex.h"
#include "register/RegisterClassification.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFile>

namespace {

// The delivered files may be read-only, so the copy gets owner read and write to let tests write
// into it. QFile::copy fails when the target already exists.
bool copyWritable(const QString& from, const QString& to) {
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

TestDataFolder::TestDataFolder(TestProgramFolder& folder)
    : folder_(folder), path_(folder.scratch(QStringLiteral("adat"))) {
    AppContext& c = context();
    // The steps are chained with &&, so a failure skips the rest of the copies. The context fields
    // below are set whether or not the copies worked.
    valid_ = folder.isValid() && QDir().mkpath(path_) &&
             copyWritable(c.paths().sourceLapokDb(), ProgramPaths::lapokDbIn(path_)) &&
             copyWritable(c.paths().sourceBlokkodDb(), ProgramPaths::blokkodDbIn(path_));
    c.paths().setDataFolder(path_);
    c.entryCode = kEntryCode;
    c.workingYear = QString::number(folder.clock().today().year());
    // Most cases were written for a register of TEÁOR'08 days; a case about
    // TEÁOR'25 says so with useClassification.
    valid_ = valid_ && RegisterClassification::Switch(c, TeaorClassification::Teaor08);
}

bool TestDataFolder::useClassification(TeaorClassification classification) {
    return RegisterClassification::Switch(context(), classification);
}

Database TestDataFolder::lapok() {
    return openDataFile(context(), context().paths().lapokDb());
}

Database TestDataFolder::blokkod() {
    return openDataFile(context(), context().paths().blokkodDb());
}

void TestDataFolder::exec(const QString& sql, const QVariantList& params) {
    lapok().execute(sql, params);
}

void TestDataFolder::execIndex(const QString& sql, const QVariantList& params) {
    blokkod().execute(sql, params);
}

QVariant TestDataFolder::firstValue(Database db, const QString& sql, const QVariantList& params) {
    const Recordset rs = db.openRecordset(sql, params);
    // Without rows the result is an invalid QVariant. A first field the recordset cannot give is
    // also an invalid QVariant.
    if (rs.recordCount() == 0) return {};
    return rs.field(0).value_or(QVariant());
}

QVariant TestDataFolder::value(const QString& sql, const QVariantList& params) {
    return firstValue(lapok(), sql, params);
}

QVariant TestDataFolder::indexValue(const QString& sql, const QVariantList& params) {
    return firstValue(blokkod(), sql, params);
}

int TestDataFolder::count(const QString& sql, const QVariantList& params) {
    return lapok().openRecordset(sql, params).recordCount();
}

int TestDataFolder::indexCount(const QString& sql, const QVariantList& params) {
    return blokkod().openRecordset(sql, params).recordCount();
}

QStringList TestDataFolder::indexTables() {
    return blokkod().tableNames();
}

void TestDataFolder::addCompany(int cegkod, const QString& name) {
    // VALUES is positional, so this follows the column order of CEGEK. The name is used twice:
    // plainly and with " Kft." added. "Minta" therefore gives CNEV1 "Minta Kft.".
    exec(QStringLiteral("INSERT INTO CEGEK VALUES (?, ?, '01-09-563718', '24861359-2-42', "
                        "'Fővárosi Törvényszék', FALSE, ?, 'második sor', 'harmadik sor')"),
         {cegkod, name, name + QStringLiteral(" Kft.")});
}

void TestDataFolder::addSubmission(int cegkod, int dokkod, const QString& name,
                                   const QString& date) {
    exec(QStringLiteral("INSERT INTO DOKUMENTUM VALUES (?, ?, ?, ?, 'Minta Elek', 'Budapest', "
                        "FALSE)"),
         {cegkod, dokkod, name, date});
}

bool TestDataFolder::addCompanyIndex(int cegkod) {
    AppContext& c = context();
    // EnsureCompanyIndex works on the context's work company, so that company is swapped in for
    // the call and then restored. For example, work company 3 is still 3 after the index for 12 is
    // made.
    const int working = c.workCegkod;
    c.workCegkod = cegkod;
    const bool made = EnsureCompanyIndex(c);
    c.workCegkod = working;
    return made;
}

QString TestDataFolder::keyRow(const QString& table) {
    Database db = lapok();
    const Recordset rs = db.openRecordset(
        QStringLiteral("SELECT NEWKOD, TRANSLOCK FROM KMTKODOK WHERE TABLENAME = ?"), {table});
    // A row with NEWKOD 5 and TRANSLOCK false gives "5/0".
    return QStringLiteral("%1/%2")
        .arg(rs.number(QStringLiteral("NEWKOD")))
        .arg(rs.flag(QStringLiteral("TRANSLOCK")) ? 1 : 0);
}

void TestDataFolder::setNextCode(const QString& table, int last) {
    // Both NEWKOD and OLDKOD are set to the same last code.
    exec(QStringLiteral("UPDATE KMTKODOK SET NEWKOD = ?, OLDKOD = ? WHERE TABLENAME = ?"),
         {last, last, table});
}
