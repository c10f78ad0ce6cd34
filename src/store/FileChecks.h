#pragma once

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
