/*
 * Reads and writes single rows of CEGEK and DOKUMENTUM. The live queries return only rows whose
 * TOROLT is false. The load overloads copy named columns of the current row into form fields
 * through take. The insert functions add a row holding codes and fixed values, reopen it by its
 * code, and write the text columns through the record. NewRegisterCode takes a code from
 * KeyAllocation and releases its key row before handing the code out.
 */
#include "register/RegisterRows.h"

#include "register/DateRoutines.h"
#include "store/Database.h"
#include "store/KeyAllocation.h"

namespace RegisterRows {

namespace {

void take(const Recordset& row, const QString& column, QString& field) {
    // A Null column gives no value, so the field keeps its earlier text instead of becoming empty.
    if (const std::optional<QVariant> value = row.field(column)) field = value->toString();
}

QString codeText(int code) {
    // The code as decimal text, used as a fixed value in the INSERT statements.
    return QString::number(code);
}

}  // namespace

Recordset liveCompany(Database& db, int cegkod) {
    // The code is formatted into the SQL and read back by Val; for cegkod 42 the condition reads
    // CEGKOD= Val('42').
    return db.openRecordset(
        QStringLiteral("SELECT * FROM CEGEK WHERE CEGKOD= Val('%1') AND TOROLT=FALSE;")
            .arg(cegkod));
}

Recordset liveSubmission(Database& db, int dokkod) {
    return db.openRecordset(
        QStringLiteral("SELECT * FROM DOKUMENTUM WHERE DOKKOD= Val('%1') AND TOROLT=FALSE;")
            .arg(dokkod));
}

Recordset liveSubmissionsOf(Database& db, int cegkod) {
    return db.openRecordset(
        QStringLiteral("SELECT * FROM DOKUMENTUM WHERE CEGKOD= Val('%1') AND TOROLT=FALSE;")
            .arg(cegkod));
}

void load(const Recordset& row, CompanyFields& fields) {
    take(row, QStringLiteral("CEGNEV"), fields.cegnev);
    take(row, QStringLiteral("CNEV1"), fields.cnev1);
    take(row, QStringLiteral("CEGJEGYZEKSZAM"), fields.cegjegyzekszam);
    take(row, QStringLiteral("ADOSZAM"), fields.adoszam);
    take(row, QStringLiteral("CNEV2"), fields.cnev2);
    take(row, QStringLiteral("CNEV3"), fields.cnev3);
}

void load(const Recordset& row, SubmissionFields& fields) {
    take(row, QStringLiteral("DOKNEV"), fields.doknev);
    take(row, QStringLiteral("ALAIRO"), fields.alairo);
    take(row, QStringLiteral("HELYSEG"), fields.helyseg);
    // DOKDATUM passes through ReadDate and then DateText, so datum holds the stored date as
    // DateText formats it.
    if (const std::optional<QVariant> date = row.field(QStringLiteral("DOKDATUM")))
        fields.datum = DateText(ReadDate(date->toString()));
}

bool insertCompany(Database& db, int cegkod, const CompanyFields& fields) {
    const QString code = codeText(cegkod);
    db.execute(QStringLiteral("INSERT INTO CEGEK VALUES(?, ?, ?, ?, '', FALSE, ?, ?, ?);"),
               {cegkod, code, fields.cegjegyzekszam, fields.adoszam, code, code, code});
    Recordset row =
        db.openRecordset(QStringLiteral("SELECT * FROM CEGEK WHERE CEGKOD=%1;").arg(cegkod));
    // If the new row cannot be read back, the inserted row is not undone here; what becomes of it
    // depends on the caller's transaction.
    if (row.recordCount() == 0) return false;
    row.edit();
    row.setField(QStringLiteral("CEGNEV"), fields.cegnev);
    row.setField(QStringLiteral("CNEV1"), fields.cnev1);
    row.setField(QStringLiteral("CNEV2"), fields.cnev2);
    row.setField(QStringLiteral("CNEV3"), fields.cnev3);
    // A single update writes all four text columns set since edit.
    row.update();
    return true;
}

bool insertSubmission(Database& db, int cegkod, int dokkod, const SubmissionFields& fields) {
    const QString code = codeText(dokkod);
    db.execute(QStringLiteral("INSERT INTO DOKUMENTUM VALUES(?, ?, ?, ?, ?, ?, FALSE);"),
               {cegkod, dokkod, code, fields.datum, code, code});
    Recordset row =
        db.openRecordset(QStringLiteral("SELECT * FROM DOKUMENTUM WHERE DOKKOD=%1;").arg(dokkod));
    if (row.recordCount() == 0) return false;
    row.edit();
    row.setField(QStringLiteral("DOKNEV"), fields.doknev);
    row.setField(QStringLiteral("ALAIRO"), fields.alairo);
    row.setField(QStringLiteral("HELYSEG"), fields.helyseg);
    row.update();
    return true;
}

}  // namespace RegisterRows

int NewRegisterCode(AppContext& context, const QString& table) {
    KeyAllocation keys(context);
    const int code = keys.newCode(table);
    if (code == 0) return 0;
    // If the release fails, 0 is returned even though newCode already handed the code out.
    return keys.releaseCode(table, code) ? code : 0;
}
