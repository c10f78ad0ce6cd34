/*
 * Shows other copies of the program that the copy with a given entry code is running. In a data
 * folder it does this by holding a locked PELDANY file. On a database server it uses a
 * session-level advisory lock held by a connection of its own. take builds and claims a mark in
 * one step. serverSession and claim let a caller try one code after another on a single
 * connection. holderOf and holderOn read another copy's state without taking its mark.
 */
#include "store/RunningCopyMark.h"

#include "core/ProgramPaths.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Query.h"
#include "store/ServerConnection.h"
#include "store/ServerDataSet.h"

#include <QFile>

RunningCopyMark::RunningCopyMark() = default;
RunningCopyMark::~RunningCopyMark() = default;

QString RunningCopyMark::pathOf(const QString& dataFolder, int entryCode) {
    // The code is zero-padded to four digits: entry code 7 gives "PELDANY_0007.ldb".
    return dataFolder + QStringLiteral("/PELDANY_%1.ldb").arg(entryCode, 4, 10, QLatin1Char('0'));
}

std::unique_ptr<RunningCopyMark> RunningCopyMark::take(const QString& dataSet, int entryCode,
                                                       const QString& serverPassword) {
    // A code below 1 takes no mark, in a folder or on a server.
    if (entryCode <= 0) return nullptr;
    if (ServerDataSet::IsServerPath(dataSet)) {
        try {
            std::unique_ptr<RunningCopyMark> mark = serverSession(dataSet, serverPassword);
            // When another copy holds the code, the mark and its connection are dropped here and
            // null is returned.
            if (mark->claim(entryCode)) return mark;
        } catch (const DbError&) {
            // Without a server there is no mark to show, as without a folder.
        }
        return nullptr;
    }
    std::unique_ptr<RunningCopyMark> mark(new RunningCopyMark);
    // The colleagues' copies must read the mark to see that this one runs, so
    // it takes the register's permissions, as the lock files do.
    if (!mark->lock_.lock(pathOf(dataSet, entryCode), true, nullptr,
                          ProgramPaths::lapokDbIn(dataSet)))
        return nullptr;
    return mark;
}

RunningCopyMark::Holder RunningCopyMark::holderOf(const QString& dataFolder, int entryCode) {
    const QString path = pathOf(dataFolder, entryCode);
    // No file gives Unknown; a file nobody holds locked was left behind and gives Gone; a held
    // file gives Running.
    if (!QFile::exists(path)) return Holder::Unknown;
    return PlatformFileLock::isHeld(path) ? Holder::Running : Holder::Gone;
}

RunningCopyMark::Holder RunningCopyMark::holderOn(Database& register_, int entryCode) {
    if (entryCode <= 0) return Holder::Unknown;
    // Asked of the server's lock table rather than by taking the lock for a
    // moment, which would keep a copy starting just then from its code.
    Query held(register_,
               QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                              "granted AND database = (SELECT oid FROM pg_database WHERE "
                              "datname = current_database()) AND classid = ? AND objid = ? "
                              "AND objsubid = 2"),
               {kServerLockClass, entryCode});
    // objsubid = 2 matches locks taken with the two-integer key, the form claim uses; a count
    // above 0 gives Running, anything else gives Gone.
    return held.next() && held.number(0) > 0 ? Holder::Running : Holder::Gone;
}

std::unique_ptr<RunningCopyMark> RunningCopyMark::serverSession(const QString& dataSet,
                                                                const QString& serverPassword) {
    const QString url = ServerDataSet::PartOf(dataSet).url;
    // The password travels only as a separate parameter, never inside the URL.
    if (ServerDataSet::HasPassword(url))
        throw DbError(QStringLiteral("Az adatbázis-kiszolgáló címében nem lehet jelszó."));
    std::unique_ptr<RunningCopyMark> mark(new RunningCopyMark);
    // The connection belongs to the mark alone, so the advisory lock lasts exactly as long as this
    // mark.
    mark->session_ = std::make_unique<ServerConnection>(url, url, serverPassword);
    return mark;
}

bool RunningCopyMark::claim(int entryCode) {
    if (!session_ || entryCode <= 0) return false;
    // Session advisory locks stack, so taking the held code again would need two unlocks to
    // release; this answers at once instead.
    if (entryCode == serverCode_) return true;
    const auto taken = session_->run(QStringLiteral("SELECT pg_try_advisory_lock($1, $2)"),
                                     {kServerLockClass, entryCode});
    if (taken->text(0, 0) != QLatin1String("t")) return false;
    // The old code is released only after the new one is taken, so failing to take a code keeps
    // the code already held.
    if (serverCode_ != 0 && serverCode_ != entryCode)
        session_->run(QStringLiteral("SELECT pg_advisory_unlock($1, $2)"),
                      {kServerLockClass, serverCode_});
    serverCode_ = entryCode;
    return true;
}
