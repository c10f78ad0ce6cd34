#pragma once

#include <QString>
#include <QStringList>

class AppContext;
class MergeProgress;

// The two files of an older data set: its register and its index tables.
struct MergeSource {
    QString lapok;
    QString blok;
};

// The administrator's merge of an older data set: every company of the older
// register, with its live submissions, their sheets, the sheets' items and the
// items' index rows, is added to the data folder's LAPOK.MDB and BLOKKOD.MDB
// under new codes, each one higher than the highest code of its table, and the
// key table is brought into line.
//
// Both shared files are held exclusively for the whole run, so no other copy
// hands out codes meanwhile. The whole merge is one transaction over both
// files, key rows included: a merge that stops for any reason (a bad row, a
// full disk, the process killed) leaves the data folder as it was, and a merge
// that succeeds leaves it with every company and with key rows that hand out
// no code twice. A merged source is recorded in the register by a fingerprint
// of its contents, so the same older data set is never merged twice; the
// window's merge also renames its files in Local. Every outcome but success is
// reported to the user; success is summed up with the counts.
class DataMerge {
  public:
    enum class Result {
        Merged,          // every company copied, the key table in line
        NothingToMerge,  // the older data set has no company
        Declined,        // the user said No to the question before
        SourceUnusable,  // a file of the older data set is missing or damaged
        AlreadyMerged,   // this older data set was merged before
        TargetInUse,     // another program copy has the shared files open
        Failed,          // stopped; nothing of the older data set was added
    };
    enum class Mode {
        Window,      // asks before, renames Local/LapokOld.Mdb and BlokOld.Mdb after
        Unattended,  // a script's run: asks nothing, leaves the source files as they are
    };
    struct Counts {
        qint64 companies = 0;
        qint64 submissions = 0;
        qint64 items = 0;
    };

    // The window's merge of Local/LapokOld.Mdb and Local/BlokOld.Mdb.
    DataMerge(AppContext& context, MergeProgress& progress);
    DataMerge(AppContext& context, MergeProgress& progress, MergeSource source, Mode mode);

    Result run();
    // What a successful run added.
    const Counts& counts() const { return counts_; }

  private:
    Result checkSource();
    Result merge();
    void renameSource();
    void reportMerged();

    AppContext& context_;
    MergeProgress& progress_;
    MergeSource source_;
    Mode mode_;
    Counts counts_;
    QString fingerprint_;
    QString mergedBefore_;
    QStringList renamedTo_;
};
