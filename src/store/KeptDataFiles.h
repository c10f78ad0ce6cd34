#pragma once

#include "store/Database.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>

class AppContext;

// Data files the program reads over and over in one run (the reference lists
// of Feteor.mdb), kept open between reads: a list then costs its query, not an
// opening, a password check and a reading of the schema every time.
//
// Kept is not held: each read takes the lock file, shared, and lets it go when
// it ends, as a file opened for the read would, so another copy can still have
// the file exclusively (a restore, a repair) between reads. A file that has
// changed on disk since the last read (restored, replaced, compacted) is
// opened afresh.
class KeptDataFiles {
  public:
    // One read of a kept file: its connection with the lock file taken.
    class Read {
      public:
        explicit Read(Database& db) : db_(&db) {}
        ~Read() { db_->letLockGo(); }
        Read(const Read&) = delete;
        Read& operator=(const Read&) = delete;

        Database& db() { return *db_; }

      private:
        Database* db_;
    };

    // The kept connection of path for one read, opened with the password when
    // it is not kept yet or the file has changed. Throws DbError as opening does.
    Read read(const QString& path, const QString& password);
    // Closes the kept connection of path, if there is one.
    void close(const QString& path);

    // The context's kept files, made on first use.
    static KeptDataFiles& of(AppContext& context);

  private:
    // What tells that a file has been changed or replaced since it was opened.
    struct Stamp {
        qint64 size = -1;
        QDateTime modified;
        QDateTime statusChanged;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);

    struct Kept {
        Stamp stamp;
        std::unique_ptr<Database> db;
    };
    std::map<QString, Kept> files_;
};
