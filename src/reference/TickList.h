#pragma once

#include "reference/TeaorSearch.h"

#include <vector>

class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

// The tick boxes of the lists from which the items editor takes several rows
// at once (the TEÁOR master list, the conversion key's result list).
namespace TickList {

// A tick box in front of every row; rows that have one keep their tick.
void showTickBoxes(QTreeWidget* list);
// Gives one row its tick box, unticked, unless it has one.
void addTickBox(QTreeWidgetItem* row);
bool isTicked(const QTreeWidgetItem* row);

// Ticks (or unticks) every row that is not so yet. Each row becomes the
// selected row in turn while the bar counts them; then the row selected before
// is selected again. Returns the number of rows changed.
int tickAll(QTreeWidget* list, bool tick, QProgressBar* bar = nullptr);

// The ticked rows, top to bottom: the code from the first column, the name
// from the second.
std::vector<TeaorClass> tickedClasses(const QTreeWidget* list);

}  // namespace TickList
