#pragma once

#include "reference/TeaorSearch.h"

#include <vector>

class ListView;
class QProgressBar;

// The tick boxes of the lists from which the items editor takes several rows
// at once (the TEÁOR master list, the conversion key's result list).
namespace TickList {

// A tick box in front of every row; rows that have one keep their tick.
void showTickBoxes(ListView* list);

// Ticks (or unticks) every row that is not so yet. Each row becomes the
// selected row in turn while the bar counts them; then the row selected before
// is selected again. Returns the number of rows changed.
int tickAll(ListView* list, bool tick, QProgressBar* bar = nullptr);

// The ticked rows, top to bottom: the code from the first column, the name
// from the second.
std::vector<TeaorClass> tickedClasses(const ListView* list);

}  // namespace TickList
