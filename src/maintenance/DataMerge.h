#pragma once

class AppContext;
class MergeProgress;

// The administrator's merge of an older data set: every company of
// Local/LapokOld.Mdb, with its live submissions, their sheets, the sheets'
// items and the items' index rows from Local/BlokOld.Mdb, is added to the data
// folder's LAPOK.MDB and BLOKKOD.MDB under new codes, each one higher than the
// highest code of its table; then the key table is brought into line.
//
// Both shared files are held exclusively for the whole run, so no other copy
// hands out codes meanwhile. Each company is copied in one transaction that
// covers both files: it is in the data folder complete or not at all. The
// older files are only read. Every outcome but success is reported to the user.
class DataMerge {
  public:
    enum class Result {
        Merged,          // every company copied, the key table in line
        NothingToMerge,  // the older data set has no company
        TargetInUse,     // another program copy has the shared files open
        Failed,          // stopped at a company; those before it stay copied
    };

    DataMerge(AppContext& context, MergeProgress& progress)
        : context_(context), progress_(progress) {}

    Result run();

  private:
    Result copyAll();

    AppContext& context_;
    MergeProgress& progress_;
};
