#pragma once

#include <QString>

class AppContext;

// The three kinds of data file a backup holds, told apart by their tables.
enum class DataFileKind {
    Register,  // LAPOK.MDB: the register, its items and key table
    Teaor,     // Feteor.mdb: the TEÁOR lists and the conversion key
    Blocks,    // BLOKKOD.MDB: only the companies' item index tables
};

// Whether the file is a data file this program can work on as that kind: it
// opens with the program's data-file password (and has one), the engine finds
// its structure sound, and it holds the tables of its kind. A truncated or
// damaged file, a file of another kind or of another program fails. Never
// raises; the file is left as it was.
bool IsSoundDataFile(const AppContext& context, const QString& path, DataFileKind kind);
