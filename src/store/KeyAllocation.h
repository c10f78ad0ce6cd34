#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <optional>

class AppContext;
class Database;
class Recordset;
class RunningCopyMark;

// Record codes of the shared tables and the per-run entry codes, handed out from
// the key table KMTKODOK of LAPOK.MDB. A table's row doubles as that table's
// lock: a program run marks it with its entry code, re-reads it until it is sure
// the mark is its own, hands out the next code and clears the mark on release.
// The lock lives in data, so several program copies on one data folder share it.
//
// Every operation opens LAPOK.MDB itself, commits its own short transactions and
// closes the file on every path; a failure of the engine ends it quietly with
// its failure result, the caller reports in its own words.
//
// On a database server the protocol is the same as callers see it, but a row
// is read and written in one transaction that holds it FOR UPDATE, so that two
// copies never both find it free and a copy that dies in the middle loses the
// transaction and the row lock with its connection. The mark that keeps a
// table's lock taken from newCode to releaseCode stays in the row, naming the
// holder's entry code; whether that copy still runs is its entry code's
// session lock (RunningCopyMark), so a dead copy's mark is taken over at once.
// The connection to the server stays open from one call to the next while the
// object lives.
class KeyAllocation {
  public:
    // The wait between two reads of a row that another run holds.
    static constexpr std::chrono::milliseconds kDefaultPause{2};

    explicit KeyAllocation(AppContext& context, std::chrono::milliseconds pause = kDefaultPause);
    ~KeyAllocation();
    KeyAllocation(const KeyAllocation&) = delete;
    KeyAllocation& operator=(const KeyAllocation&) = delete;

    // The next 16-bit code of a table, 0 on failure; the table's lock stays taken.
    int newCode(const QString& table);
    // The next 32-bit code of a table, 0 on failure; the table's lock stays taken.
    qint32 newCodeLong(const QString& table);
    // count consecutive 32-bit codes under one taking of the lock, for a store
    // that writes many rows at once; returns the first, 0 on failure. The lock
    // is released with the last code (first + count - 1).
    qint32 newCodesLong(const QString& table, int count);
    // Releases the lock taken for code; false when the row does not show that lock.
    bool releaseCode(const QString& table, int code);
    bool releaseCodeLong(const QString& table, qint32 code);

    // The entry code of a new program run (1 to 9999), 0 on failure. On a
    // server a code that a running copy holds is passed over, and the new
    // code's lock is taken with it (takeEntryMark).
    int newEntryCode(int previousEntryCode);
    // Frees the key rows the previous run of this program copy left locked,
    // resetting their codes to the highest code present in their tables. On a
    // server, rows under a code that another running copy holds now are its own
    // and stay as they are.
    bool serviceCodes(int previousEntryCode, const QString& lapokPath);
    // On a server, the lock of the code the last newEntryCode handed out, for
    // the run to hold for as long as it runs; null in a data folder.
    std::unique_ptr<RunningCopyMark> takeEntryMark();

    // The column that holds the codes a key row hands out for a table.
    static QString codeColumnOf(const QString& table);

    std::chrono::milliseconds pause() const { return pause_; }
    // Reads that found a row held by another run, and takes lost to another run:
    // the price of contention, for measurements.
    int contendedReads() const { return contendedReads_; }
    // The engine's reason for the last allocation that failed on the data file.
    const QString& lastFailure() const { return lastFailure_; }

  private:
    enum class Take { Marked, AlreadyOwn, Lost };

    qint64 allocate(const QString& table, qint64 largestCode, int count = 1);
    qint64 allocateOn(Database& db, const QString& table, qint64 largestCode, int count,
                      bool& markedHere);
    Take markTableRow(Database& db, const QString& table);
    bool release(const QString& table, qint64 code);
    void freeMarkOfEndedCopy(Database& db, const QString& table, int holder);
    void withdrawMark(const QString& table);
    int entryCodeOn(Database& db, int previous);
    Take markEntryRow(Database& db, int previous, bool force);
    bool serviceOn(Database& db, int previous);

    qint64 allocateOnServer(Database& db, const QString& table, qint64 largestCode, int count);
    int entryCodeOnServer(Database& db, int previous);
    bool serviceOnServer(Database& db, int previous);
    bool heldByRunningCopy(Database& db, int holder) const;
    static Recordset openRowToWrite(Database& db, const QString& name);
    Database& lapok(std::optional<Database>& opened);

    template <typename Test>
    bool confirmed(Database& db, const QString& name, Test test) const;
    void pauseBetweenReads() const;
    bool askRetry(const QString& text, const QString& title);
    void report(const QString& text, const QString& title);

    AppContext& context_;
    std::chrono::milliseconds pause_;
    int contendedReads_ = 0;
    QString lastFailure_;
    std::unique_ptr<RunningCopyMark> entryMark_;
    // The server connection kept between operations (lapok()).
    std::unique_ptr<Database> kept_;
};
