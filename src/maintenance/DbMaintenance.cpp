/*
 * Repairs and compacts the shared data files, and on a database server checks or tidies the
 * register, turning each outcome into a message text. Repair and compaction first take the file
 * exclusively, so no other program copy works on it meanwhile. Repair then reindexes the file and
 * asks it for integrity problems. Compaction copies the file twice, deletes it and rebuilds it
 * from the working copy. Every failure, thrown or returned, ends as false or as a failure text,
 * and the public functions either show that text at once or hand it back to the caller.
 */
#include "maintenance/DbMaintenance.h"

#include "core/AppContext.h"
#include "store/DataFileCopy.h"
#include "store/DataFileLock.h"
#include "store/Database.h"
#include "store/FileChecks.h"
#include "store/OpenDataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

const QString kTitle = QStringLiteral("Figyelem!");

// Every message goes out with the same title and exclamation icon. With showMessages false the
// text is dropped, which lets callers that show results later keep the function silent.
void report(AppContext& context, bool showMessages, const QString& text) {
    if (showMessages) context.messages().show(text, kTitle, Msg::Icon::Exclamation);
}

// Runs pending events, painting included, so a progress window opened just before is drawn ahead
// of the long blocking call. User input stays queued, so no click can start another command
// meanwhile.
void letWindowsPaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Any exception from opening or reindexing counts as a failed repair. A file that reindexes but
// still reports integrity problems fails as well.
bool repairFile(AppContext& context, const QString& path) {
    try {
        // Exclusive: a file another copy is working on is not rebuilt under it.
        Database db = openDataFile(context, path, Database::OpenMode::Exclusive);
        db.reindex();
        return db.integrityProblems().isEmpty();
    } catch (...) {
        return false;
    }
}

bool compactFile(AppContext& context, const QString& shortName, const QString& path) {
    // Holding the file exclusively proves no other copy has it open, and keeps
    // every copy out while the file is missing or half written.
    QString why;
    const auto lock = DataFileLock::acquire(path, DataFileLock::Mode::Exclusive, &why);
    // A file that cannot be locked, or is not there, is left alone and counts as not compacted.
    if (!lock || !fileExists(path)) return false;

    const ProgramPaths& paths = context.paths();
    const QString backup = paths.compactBackupCopy(shortName);
    const QString working = paths.compactWorkingCopy(shortName);
    // The copies take the journal a crashed writer left, so opening the
    // working copy plays it back; the compacted file gets no stale journal.
    if (!DataFileCopy::copy(path, backup)) return false;
    if (!DataFileCopy::copy(path, working)) return false;

    // Removing the original first lets compactInto write a new file at the same path. If the
    // removal fails, the original stays in place with both copies beside it.
    if (!DataFileCopy::remove(path)) return false;
    try {
        Database source = openDataFile(context, working);
        source.compactInto(path);
    } catch (...) {
        // A half-written file would pass for the data file; the backup and the
        // working copy both still hold its content.
        DataFileCopy::remove(path);
        return false;
    }
    // The working copy goes only after a complete compaction; the backup copy is kept in every
    // case.
    DataFileCopy::remove(working);
    return true;
}

}  // namespace

QString DbRepairResultText(const QString& path, bool repaired) {
    return (repaired ? QStringLiteral("A(z) [%1] adatbázis javítása sikerült!")
                     : QStringLiteral("A(z) [%1] adatbázis javítása nem sikerült!"))
        .arg(QDir::toNativeSeparators(path));
}

QString DbCompactResultText(const QString& shortName, bool compacted) {
    return (compacted ? QStringLiteral("A(z) [%1] adatbázis tömörítése sikerült!")
                      : QStringLiteral("A(z) [%1] adatbázis tömörítése nem sikerült!"))
        .arg(shortName);
}

void DbMaintenanceReport(AppContext& context, const QString& text) {
    report(context, true, text);
}

bool DbRepair(AppContext& context, const QString& path, bool showMessages) {
    bool repaired = true;
    // An empty path skips the work but still reports success, so the caller gets a message either
    // way.
    if (!path.isEmpty()) {
        letWindowsPaint();
        repaired = repairFile(context, path);
    }
    report(context, showMessages, DbRepairResultText(path, repaired));
    return repaired;
}

bool DbCompact(AppContext& context, const QString& shortName, const QString& path,
               bool showMessages) {
    bool done = shortName.isEmpty();
    if (!done) {
        // compactFile catches only the compaction step itself. This outer catch turns anything
        // thrown by the lock or the copies into a plain failure.
        try {
            done = compactFile(context, shortName, path);
        } catch (...) {
            done = false;
        }
    }
    report(context, showMessages, DbCompactResultText(shortName, done));
    return done;
}

QString ServerCheckResultText(AppContext& context) {
    const ProgramPaths& paths = context.paths();
    QStringList problems;
    try {
        letWindowsPaint();
        // Both parts are opened exclusively and checked in turn, and the problems of both are
        // collected and reported together. A DbError on either part ends the check with the
        // engine's reason.
        for (const QString& part : {paths.lapokDb(), paths.blokkodDb()}) {
            Database db = openDataFile(context, part, Database::OpenMode::Exclusive);
            db.reindex();
            const QString found = db.integrityProblems();
            if (!found.isEmpty()) problems << found;
        }
    } catch (const DbError& error) {
        return QStringLiteral("A kiszolgálón levő nyilvántartás ellenőrzése nem sikerült!") +
               EngineReasonLine(error.text());
    }
    if (!problems.isEmpty())
        return QStringLiteral(
                   "A kiszolgálón levő nyilvántartás ellenőrzése hibát talált! Szóljon a "
                   "kiszolgáló rendszergazdájának.") +
               EngineWordsLine(problems.join(u'\n'));
    return QStringLiteral(
        "A kiszolgálón levő nyilvántartás ellenőrzése sikerült: minden tábla olvasható, az "
        "indexek újraépültek.");
}

QString ServerUpkeepResultText(AppContext& context) {
    try {
        letWindowsPaint();
        const ProgramPaths& paths = context.paths();
        for (const QString& part : {paths.lapokDb(), paths.blokkodDb()}) {
            // Opened without exclusivity, so other users keep working during the upkeep.
            Database db = openDataFile(context, part);
            // The register's own tables, named: the server's catalogues are
            // its administrator's to look after.
            QStringList tables;
            for (const QString& table : db.tableNames()) tables << u'[' + table + u']';
            // With no table the statement is skipped, because a bare VACUUM would process every
            // table of the database.
            if (!tables.isEmpty())
                db.execute(QStringLiteral("VACUUM (ANALYZE) ") + tables.join(QStringLiteral(", ")));
        }
    } catch (const DbError& error) {
        return QStringLiteral(
                   "A kiszolgálón levő nyilvántartás karbantartása (VACUUM ANALYZE) nem "
                   "sikerült!") +
               EngineReasonLine(error.text());
    }
    return QStringLiteral(
        "A kiszolgálón levő nyilvántartás karbantartása (VACUUM ANALYZE) sikerült: a kiszolgáló "
        "felszabadította a törölt sorok helyét, és frissítette a statisztikáit.");
}
