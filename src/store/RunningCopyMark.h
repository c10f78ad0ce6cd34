#pragma once

#include "store/PlatformFileLock.h"

#include <QString>
#include <memory>

class Database;
class ServerConnection;

// Shows the other program copies on a data set that the copy with an entry
// code is still running, by something the copy holds for as long as it runs
// and that goes when it dies, so that a code-table row marked by a copy that
// holds nothing any more was left behind by a crash and may be freed.
//
// In a data folder it is a small file (PELDANY_nnnn.ldb) that the copy holds
// locked; the operating system lets the lock go when the copy dies.
//
// On a database server it is a session-level advisory lock that the copy's own
// connection holds for the run; the server lets it go when that connection
// ends, however the copy ended. The register's advisory locks are keyed by two
// numbers, a class and a key within it:
//   0x4F52 ("OR") with 1 or 2: a copy has LAPOK or BLOKKOD open (Database);
//   0x4F42 ("OB") with the entry code, 1 to 9999: the copy with that entry
//                 code runs (here).
// On a server the entry code and its lock are taken together (KeyAllocation::
// newEntryCode), so a code whose lock nobody holds belongs to no running copy.
class RunningCopyMark {
  public:
    enum class Holder {
        Running,  // the copy with this entry code runs
        Gone,     // it ran, and ended without clearing its mark
        Unknown,  // no mark: a copy that could not make one, or none ever ran
    };

    static constexpr int kServerLockClass = 0x4F42;

    ~RunningCopyMark();
    RunningCopyMark(const RunningCopyMark&) = delete;
    RunningCopyMark& operator=(const RunningCopyMark&) = delete;

    // Takes this copy's mark in a data folder or on the server the data set
    // names; null when the data set does not let it (another copy holds the
    // code on the server, or the server cannot be reached). serverPassword is
    // the role's password typed at login, empty when libpq's files give it.
    static std::unique_ptr<RunningCopyMark> take(const QString& dataSet, int entryCode,
                                                 const QString& serverPassword = QString());
    // In a data folder.
    static Holder holderOf(const QString& dataFolder, int entryCode);
    // On the server of an open register part: Unknown for a code below 1.
    static Holder holderOn(Database& register_, int entryCode);
    static QString pathOf(const QString& dataFolder, int entryCode);

    // A connection of its own to the server of dataSet, holding no entry code
    // yet, for a copy that looks for a free code (claim). Throws DbError.
    static std::unique_ptr<RunningCopyMark> serverSession(const QString& dataSet,
                                                          const QString& serverPassword);
    // Takes the lock of entryCode on the server session; false when another
    // copy holds it. A session holds one code: claiming another lets the first go.
    bool claim(int entryCode);
    // The entry code held on the server, 0 for none.
    int serverCode() const { return serverCode_; }

  private:
    RunningCopyMark();
    PlatformFileLock lock_;
    std::unique_ptr<ServerConnection> session_;
    int serverCode_ = 0;
};
