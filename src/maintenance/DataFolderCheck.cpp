/*
 * Checks the data folder read-only, with shared opens. It first checks the structure of LAPOK.MDB
 * and BLOKKOD.MDB. Then it compares each KMTKODOK key row with the highest code in its table. Each
 * finding becomes one Hungarian line in either passed or problems.
 */
#include "maintenance/DataFolderCheck.h"

#include "core/AppContext.h"
#include "store/DbError.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QDir>

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A file that cannot be opened counts as a problem, and the engine's reason is appended to the
// line.
void checkStructure(AppContext& context, const QString& path, DataFolderCheckResult& result) {
    try {
        Database db = openDataFile(context, path);
        const QString problems = db.integrityProblems();
        if (problems.isEmpty())
            result.passed << QStringLiteral("A(z) [%1] szerkezete ép.").arg(native(path));
        else
            result.problems << QStringLiteral("A(z) [%1] sérült: %2").arg(native(path), problems);
    } catch (const DbError& e) {
        result.problems << QStringLiteral("A(z) [%1] nem nyitható meg.").arg(native(path)) +
                               EngineReasonLine(e.text());
    }
}

void checkKeyRows(AppContext& context, DataFolderCheckResult& result) {
    const QString path = context.paths().lapokDb();
    try {
        Database db = openDataFile(context, path);
        Query keys(db, QStringLiteral("SELECT TABLENAME, NEWKOD FROM KMTKODOK WHERE TABLENAME <> "
                                      "'BELEP' ORDER BY TABLENAME;"));
        while (keys.next()) {
            const QString table = keys.text(0);
            const qint64 next = keys.number(1);
            // Table names come from the file; only a plain name that the file
            // has reaches a statement.
            if (!db.hasTable(table) || table.contains(u']')) continue;
            const QString column = KeyAllocation::codeColumnOf(table);
            Query highest(db, QStringLiteral("SELECT MAX([%1]) FROM [%2];").arg(column, table));
            const qint64 top = highest.next() ? highest.number(0) : 0;
            // A key equal to the highest code passes. For example, NEWKOD 118 with MAX 118 passes,
            // while NEWKOD 117 with MAX 118 is reported as a problem.
            if (next >= top)
                result.passed << QStringLiteral(
                                     "A(z) %1 kulcssora rendben (%2, a legnagyobb "
                                     "kód %3).")
                                     .arg(table)
                                     .arg(next)
                                     .arg(top);
            else
                result.problems << QStringLiteral(
                                       "A(z) %1 kulcssora (%2) a tábla legnagyobb "
                                       "kódja (%3) alatt áll: a következő kódok már "
                                       "foglaltak.")
                                       .arg(table)
                                       .arg(next)
                                       .arg(top);
        }
    } catch (const DbError& e) {
        // Any engine error reports the whole key table as unreadable, and lines added before the
        // error stay in the result.
        result.problems
            << QStringLiteral("A(z) [%1] kulcstáblája nem olvasható.").arg(native(path)) +
                   EngineReasonLine(e.text());
    }
}

}  // namespace

DataFolderCheckResult CheckDataFolder(AppContext& context) {
    DataFolderCheckResult result;
    const ProgramPaths& paths = context.paths();
    checkStructure(context, paths.lapokDb(), result);
    checkStructure(context, paths.blokkodDb(), result);
    // Key rows are only read once both structure checks have passed, so a damaged file is never
    // queried.
    if (result.problems.isEmpty()) checkKeyRows(context, result);
    return result;
}
