#pragma once

#include <QStringList>

class AppContext;

// The administrator's check of a data folder for scripts: both shared files
// open and pass the engine's structure check, and every key row stands at or
// above the highest code of its table, so the next code handed out is free.
// Only reads; other copies may go on working meanwhile.
struct DataFolderCheckResult {
    QStringList problems;  // one Hungarian line each; empty when all is well
    QStringList passed;    // what was found in order
};

DataFolderCheckResult CheckDataFolder(AppContext& context);
