#pragma once

#include <QString>

class AppContext;
class Database;

// Each company has its own item index table in BLOKKOD.MDB: "KMT_" and the
// company code in four digits (company 12: KMT_0012). It numbers the rows of the
// company's form sheets across all its submissions.

// The index table name of a company, or empty text for a code outside 1 to
// 9999, which has no four-digit name.
QString CompanyIndexTable(int cegkod);

// Creates an index table on an open BLOKKOD.MDB, or on the one attached to db
// under schema, inside the caller's transaction. Throws DbError.
void CreateCompanyIndexTable(Database& db, const QString& table, const QString& schema = QString());

// Creates the index table of WorkCegkod in BLOKKOD.MDB unless it is there.
// Returns true when the table exists afterwards; a company code without a
// four-digit name never gets one.
bool EnsureCompanyIndex(AppContext& context);
