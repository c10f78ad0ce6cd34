#pragma once

#include "items/ItemProgress.h"
#include "items/ItemTarget.h"
#include "items/ItemValues.h"
#include "store/KeyAllocation.h"

#include <QString>
#include <chrono>

class AppContext;
class Database;

// The writes of a submission's TEÁOR change items. Every item lives in three
// stores: its row in VA8_9Data (LAPOK.MDB), its row in the company's index
// table (BLOKKOD.MDB), and once per submission the sheet row of type "VA8_9" in
// LAPOK. Rows are never removed: deletion sets TOROLT.
//
// Each operation opens the two data files itself, on one connection
// (OpenItemFiles), and closes them on every path. The rows an operation writes
// in both files are stored together or not at all. Failures are reported to
// the user here (a refused key lock by the key allocation); an engine error
// rolls everything back and says that nothing was stored. Descriptions and
// permits reach the engine only as bound values, without hidden characters,
// and the index table only under the name rebuilt from the company code, once
// the file is seen to hold it.
class ItemStore {
  public:
    ItemStore(AppContext& context, ItemTarget target,
              std::chrono::milliseconds keyPause = KeyAllocation::kDefaultPause);

    // The display the long operations drive.
    void setProgress(ItemProgress progress) { progress_ = std::move(progress); }
    const ItemTarget& target() const { return target_; }

    // True when BLOKKOD.MDB holds the company's index table; reports it
    // missing. The store asks before the sheet row is made, so that a store
    // that cannot succeed changes nothing.
    bool indexTableExists();

    // Makes sure the submission has its live sheet row of type "VA8_9". The
    // row is created under the lock of the key row "LAPOK", looked for again
    // inside the lock, so that two program copies storing the first items of
    // one submission make one row. False when the lock was refused, its
    // release failed, or the engine failed.
    bool VA8_9Lap_Ensure();

    // Stores one item: a new one (its code taken from "VA8_9DATA"), a change of
    // the item itemCode, or its deletion. Returns the item's code, 0 when
    // nothing was stored.
    qint32 VA8_9Replace(ItemMode mode, qint32 itemCode, const ItemValues& values);

    // Marks every item of the submission deleted, whatever its block type,
    // together with its index rows. True on success.
    bool VA8_9Data_DeleteAll();

  private:
    Database openLapok() const;

    AppContext& context_;
    ItemTarget target_;
    std::chrono::milliseconds keyPause_;
    ItemProgress progress_;
};

// "Hiányzik az ⟨table⟩ adattábla!!!", critical icon, "Figyelem".
void ReportMissingIndexTable(AppContext& context, const QString& table);
