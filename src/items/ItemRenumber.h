#pragma once

#include "items/ItemProgress.h"
#include "items/ItemTarget.h"

#include <QString>

class AppContext;

// Gives the submission's live items the serial numbers start, start + 1 … in
// the order of the engine: withdrawn items first (true is stored as -1), then
// by code as text, an item without code first. The numbers are written into
// the item rows and their index rows in one transaction over both files, so
// an engine error leaves every number as it was. listedItems is the number of
// items the editor lists: a single item is left to the change button, none
// needs nothing. A start that is empty or below 1 counts as 1. Returns the
// message to show: success, the failure (the row at hand if any, and that
// nothing changed), the single-item advice; empty text for no items.
QString VA8_9Renumber(AppContext& context, const ItemTarget& target, const QString& start,
                      int listedItems, const ItemProgress& progress = {});
