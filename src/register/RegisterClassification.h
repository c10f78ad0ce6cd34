#pragma once

#include "reference/TeaorClassification.h"

#include <QString>
#include <optional>

class AppContext;
class Database;

// The TEÁOR classification the register records its activities in. It is a
// value of the register itself (LAPOK.MDB, table BEALLITASOK), not of a
// workstation, so that every copy working on the data folder offers and checks
// the same codes. A register made before TEÁOR'25 has no such value and works
// in TEÁOR'08 until an administrator switches it; a new data folder starts
// in TEÁOR'25, as the delivered register file says so.
namespace RegisterClassification {

// The classification an open register file records: TEÁOR'08 when the file
// says nothing. Throws DbError.
TeaorClassification ReadFrom(Database& lapok);

// The data folder's classification. Nothing after an engine failure, which
// has been reported.
std::optional<TeaorClassification> Read(AppContext& context);

// Records the classification in the data folder's register, in one
// transaction. False after a failure, which has been reported.
bool Switch(AppContext& context, TeaorClassification to);

// The question before a switch: what changes for every workstation, and what
// stays as it is.
QString SwitchQuestion(TeaorClassification from, TeaorClassification to);

// The administrator's switch to the other classification: asks first, then
// records it and says so. The register's current value is read afresh, as
// another workstation may have switched it meanwhile.
void AskAndSwitch(AppContext& context);

}  // namespace RegisterClassification
