#pragma once

#include <QString>
#include <memory>

// The lock file "<name>.ldb" beside an open data file. It exists while any
// program copy has the file open; the last one to close removes it, and a copy
// that dies leaves it behind, which is how the login recognises an irregular
// exit. An exclusive holder keeps every other open out.
//
// The operating system's lock is held once per process; connections of one
// process share it through a count.
class DataFileLock {
  public:
    enum class Mode { Shared, Exclusive };

    // Takes the lock; on failure returns null and says why in error.
    static std::unique_ptr<DataFileLock> acquire(const QString& dataFile, Mode mode,
                                                 QString* error);
    ~DataFileLock();

    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    static QString lockFilePathOf(const QString& dataFile);

    // Whether a running program copy (this one included) has the data file
    // open. A lock file that exists while this is false was left behind by a
    // copy that ended irregularly.
    static bool heldByRunningCopy(const QString& dataFile);

  private:
    explicit DataFileLock(QString key) : key_(std::move(key)) {}
    QString key_;
};
