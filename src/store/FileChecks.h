#pragma once

#include "store/Database.h"

#include <QString>

class AppContext;

// The checks every operation makes before it touches a file, folder or table.
// None of them raises: a path that cannot be examined simply does not exist.

// True when a folder of that name exists.
bool folderExists(const QString& path);
// True when the path is not empty and names an existing file (not a folder).
bool fileExists(const QString& path);
// True when the file begins as every data file of the engine does, whatever
// its name: a file no export or copy may take for a file of its own.
bool isDataFile(const QString& path);
// True when the data file holds a table of that name, compared without regard
// to letter case. A file that cannot be opened or read is reported through the
// support library's error reporter and gives false.
bool tableExists(const AppContext& context, const QString& tableName, const QString& dataFilePath);
// The character that separates folder names in the program folder's own path,
// when folderPath contains it too; empty otherwise. A folder path written with
// a separator the program folder does not use is one this program cannot extend.
QString pathSeparatorOf(const QString& folderPath, const QString& programFolder);

// True when a new file can be made in the folder, found by making one and
// removing it again: permission bits do not tell, neither for an administrator
// nor on a network share with rules of its own.
bool folderTakesNewFiles(const QString& folder);

// What keeps a data file from being used, as found by trying it the way the
// program will.
enum class DataFileFault {
    None,
    // The folder that should hold the file is not there (or not reachable).
    FolderMissing,
    Missing,
    // A folder stands where the file should be.
    NotAFile,
    // Neither the lock file nor the engine's journal can be made beside it.
    FolderNotWritable,
    FileNotWritable,
    // Not a database of the engine, damaged, or a database of something else.
    NotADataFile,
    // Protected by another data-file password than the program's setting.
    WrongPassword,
    // Another program copy holds it exclusively.
    InUse,
    // Any other failure; the engine's words say what.
    Unreadable,
};

struct DataFileDiagnosis {
    DataFileFault fault = DataFileFault::None;
    // What the engine said, when it said anything.
    QString engineReason;
};

// Examines a data file before an operation relies on it: its place, the
// folder's and the file's write access, that the engine reads it as a database
// with the program's data-file password, that it holds requiredTable (when
// given), and that it opens in mode. Never raises and writes nothing into the file.
DataFileDiagnosis diagnoseDataFile(const AppContext& context, const QString& path,
                                   Database::OpenMode mode,
                                   const QString& requiredTable = QString());
