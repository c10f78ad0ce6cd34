#pragma once

#include "register/RegisterForm.h"

#include <optional>

class AppContext;
class Database;
class Recordset;

// The rows of the register tables CEGEK and DOKUMENTUM in an open LAPOK.MDB.
// Free text (names, signatory, place) never goes into a statement: a new row is
// inserted with its codes and fixed values, reopened by its code, and its text
// columns are set through the record.
namespace RegisterRows {

// The live row of a company or submission; empty when there is none.
Recordset liveCompany(Database& db, int cegkod);
Recordset liveSubmission(Database& db, int dokkod);
// The live submissions of a company, in table order.
Recordset liveSubmissionsOf(Database& db, int cegkod);

// Copies the columns of the current row into the fields; a Null column leaves
// its field as it was. The stored date is shown through DateText.
void load(const Recordset& row, CompanyFields& fields);
void load(const Recordset& row, SubmissionFields& fields);

// Inserts a live company row with every column of fields. False when the row
// cannot be found again by its code.
bool insertCompany(Database& db, int cegkod, const CompanyFields& fields);
// Inserts a live submission row of a company with every column of fields.
bool insertSubmission(Database& db, int cegkod, int dokkod, const SubmissionFields& fields);

}  // namespace RegisterRows

// A new code of a register table ("CEGEK", "DOKUMENTUM"), its key row released
// at once. 0 when no code came or the release failed; the key allocation has
// told the user. A code once handed out stays used, whatever becomes of the
// record it was meant for.
int NewRegisterCode(AppContext& context, const QString& table);
