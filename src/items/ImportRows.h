#pragma once

#include "items/ItemImport.h"

#include <vector>

class ListView;

// The rows of a list window as the import store reads them: every column's
// text, and whether the row's tick box shows the tick.
std::vector<ImportSourceRow> ImportRowsOf(const ListView* list);
