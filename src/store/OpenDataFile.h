#pragma once

#include "core/AppContext.h"
#include "store/Database.h"

// Opens a data file with the data-file password of the program's settings; a
// part of a register on a database server with the role's password typed at login.
inline Database openDataFile(const AppContext& context, const QString& path,
                             Database::OpenMode mode = Database::OpenMode::Shared) {
    Database db(path, context.settings().databasePassword, mode, context.serverPassword);
    db.setBusyIndicator(context.busyIndicator());
    return db;
}
