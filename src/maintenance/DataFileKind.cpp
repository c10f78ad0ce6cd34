/*
 * Tells whether a file is a usable data file of a given kind by opening it exclusively with the
 * program's password. It passes only if the file has a password, the engine reports no integrity
 * problems and the file holds the tables of its kind.
 */
#include "maintenance/DataFileKind.h"

#include "store/OpenDataFile.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Register and Teaor need every listed table and allow extra ones. Blocks passes only if every
// table name matches KMT_ plus four digits, so an empty file passes too.
bool hasTablesOf(const Database& db, DataFileKind kind) {
    switch (kind) {
        case DataFileKind::Register:
            for (const char* table : {"CEGEK", "DOKUMENTUM", "LAPOK", "VA8_9Data", "KMTKODOK"})
                if (!db.hasTable(QString::fromLatin1(table))) return false;
            return true;
        case DataFileKind::Teaor:
            for (const char* table : {"TEAOR", "OLDTEAOR", "OLDNEW"})
                if (!db.hasTable(QString::fromLatin1(table))) return false;
            return true;
        case DataFileKind::Blocks: {
            // A block file may hold no table yet, but nothing besides index tables.
            static const QRegularExpression indexTable(QStringLiteral("^KMT_[0-9]{4}$"),
                                                       QRegularExpression::CaseInsensitiveOption);
            for (const QString& table : db.tableNames())
                if (!indexTable.match(table).hasMatch()) return false;
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsSoundDataFile(const AppContext& context, const QString& path, DataFileKind kind) {
    try {
        // An exclusive open fails while another copy has the file open, and the catch turns that
        // into false.
        Database db = openDataFile(context, path, Database::OpenMode::Exclusive);
        return db.hasPassword() && db.integrityProblems().isEmpty() && hasTablesOf(db, kind);
    } catch (...) {
        return false;
    }
}
