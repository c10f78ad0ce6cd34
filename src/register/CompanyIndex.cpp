#include "register/CompanyIndex.h"

#include "core/AppContext.h"
#include "store/FileChecks.h"
#include "store/OpenDataFile.h"

namespace {

constexpr int kLargestIndexedCompany = 9999;

}  // namespace

QString CompanyIndexTable(int cegkod) {
    if (cegkod < 1 || cegkod > kLargestIndexedCompany) return {};
    return QStringLiteral("KMT_%1").arg(cegkod, 4, 10, QLatin1Char('0'));
}

void CreateCompanyIndexTable(Database& db, const QString& table, const QString& schema) {
    const QString prefix = schema.isEmpty() ? QString() : schema + u'.';
    db.execute(QStringLiteral("CREATE TABLE ") + prefix + table +
               QStringLiteral("(TIPUSKOD TEXT (10) NOT NULL, LAPTETKOD LONG NOT NULL, "
                              "LAPBKKOD TEXT (20) NOT NULL, BK_P1 SHORT NOT NULL, "
                              "BK_P2 SHORT NOT NULL, MEZONEV TEXT (20) NOT NULL, "
                              "TOROLVE BYTE, TOROLT BIT);"));
    // Index names are unique in the whole file, not per table as in the
    // original engine: a shared name would let only the first company have
    // its index table.
    db.execute(QStringLiteral("CREATE INDEX ") + prefix + table + QStringLiteral("_LAPTETKOD ON ") +
               table + QStringLiteral("(LapTetKod)"));
}

bool EnsureCompanyIndex(AppContext& context) {
    const QString table = CompanyIndexTable(context.workCegkod);
    if (table.isEmpty()) return false;
    const QString blokkod = context.paths().blokkodDb();
    if (tableExists(context, table, blokkod)) return true;
    try {
        Database db = openDataFile(context, blokkod);
        Transaction transaction(db);
        CreateCompanyIndexTable(db, table);
        transaction.commit();
    } catch (const DbError&) {
        // The caller finds the table missing and reports the failed store.
    }
    return tableExists(context, table, blokkod);
}
