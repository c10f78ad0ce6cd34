#pragma once

#include <QString>

// Removes the lock file that the last user of a data file left behind when it
// ended irregularly. A lock file a running program copy still holds is never
// touched: that copy is working on the file. False when the lock file is still
// there afterwards.
bool RemoveLeftLockFile(const QString& dataFile);
