#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>

class AppContext;
class Database;

// Record codes of the shared tables and the per-run entry codes, handed out from
// the key table KMTKODOK of LAPOK.MDB. A table's row doubles as that table's
// lock: a program run marks it with its entry code, re-reads it until it is sure
// the mark is its own, hands out the next code and clears the mark on release.
// The lock lives in data, so several program copies on one data folder share it.
//
// Every operation opens LAPOK.MDB itself, commits its own short transactions and
// closes the file on every path; a failure of the engine ends it quietly with
// its failure result, the caller reports in its own words.
class KeyAllocation {
  public:
    // The wait between two reads of a row that another run holds.
    static constexpr std::chrono::milliseconds kDefaultPause{2};

    explicit KeyAllocation(AppContext& context, std::chrono::milliseconds pause = kDefaultPause)
        : context_(context), pause_(pause) {}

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

    // The entry code of a new program run (1 to 9999), 0 on failure.
    int newEntryCode(int previousEntryCode);
    // Frees the key rows the previous run of this program copy left locked,
    // resetting their codes to the highest code present in their tables.
    bool serviceCodes(int previousEntryCode, const QString& lapokPath);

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

    template <typename Test>
    bool confirmed(Database& db, const QString& name, Test test) const;
    void pauseBetweenReads() const;
    bool askRetry(const QString& text, const QString& title);
    void report(const QString& text, const QString& title);

    AppContext& context_;
    std::chrono::milliseconds pause_;
    int contendedReads_ = 0;
    QString lastFailure_;
};
