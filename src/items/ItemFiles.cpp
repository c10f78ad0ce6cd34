/*
 * Opens LAPOK.MDB with BLOKKOD.MDB attached under the schema name "BLOK", so that one connection
 * reaches both files, and works on a company's index table there. ItemIndexRows builds the
 * qualified name "BLOK.<table>" once and puts it into each statement it runs. Its single-item
 * updates go through updateLive, which touches only rows of type 'VA8_9' not yet marked TOROLT,
 * and reports success from the connection's change count. HasIndexTable and ItemWriteFailureText
 * serve the callers that check the table first and report failed writes.
 */
#include "items/ItemFiles.h"

#include "core/AppContext.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"

#include <QVariantList>

namespace {

// The schema name BLOKKOD.MDB is attached under.
const QString kIndexFile = QStringLiteral("BLOK");
// Written into BK_P1 of every index row that add creates.
constexpr int kItemBlock = 9;

}  // namespace

Database OpenItemFiles(AppContext& context) {
    Database files = openDataFile(context, context.paths().lapokDb());
    // Attaching under kIndexFile is what lets ItemIndexRows name the index table as
    // "BLOK.<table>".
    files.attach(context.paths().blokkodDb(), context.settings().databasePassword, kIndexFile);
    return files;
}

bool HasIndexTable(const Database& files, const QString& table, const QString& schema) {
    // An empty name returns false without listing the file's tables.
    if (table.isEmpty()) return false;
    for (const QString& name : files.tableNames(schema)) {
        // The match is exact and case-sensitive, so a table differing only in case is not found.
        if (name.startsWith(QLatin1String("MSys"))) continue;
        if (name == table) return true;
    }
    return false;
}

QString ItemWriteFailureText(const QString& headline, const DbError& error) {
    // A database server says why it gave up; a data file that could not be
    // written was most likely busy with another copy.
    const QString serverAdvice = ServerFailureAdvice(error.sqlState());
    // The busy-file advice is used only when ServerFailureAdvice returns nothing; the engine's own
    // text always comes last.
    return headline +
           QStringLiteral(
               "\nAz adatfájlokban semmi sem változott, ebből a műveletből semmi sem "
               "került tárolásra.\n") +
           (serverAdvice.isEmpty()
                ? QStringLiteral(
                      "Valószínűleg egy másik munkaállomás éppen használja az "
                      "adatfájlokat (LAPOK.MDB, BLOKKOD.MDB). Kérjük, várjon egy kicsit, és "
                      "próbálja újra; ha a hiba megmarad, kérje meg a többi felhasználót, hogy "
                      "lépjenek ki a programból.")
                : serverAdvice) +
           EngineWordsLine(error.text());
}

// For table "KMT_0012", name_ becomes "BLOK.KMT_0012".
ItemIndexRows::ItemIndexRows(Database& itemFiles, const QString& table)
    : files_(itemFiles), table_(table), name_(kIndexFile + u'.' + table) {}

bool ItemIndexRows::exist() const {
    return HasIndexTable(files_, table_, kIndexFile);
}

// The bound values fill, in order, LAPTETKOD, LAPBKKOD, BK_P1 (9), BK_P2 and TOROLVE (1 or 0).
void ItemIndexRows::add(qint32 itemCode, const QString& lapBkKod, qint64 serial, bool withdrawn) {
    // The index tables carry no default for TOROLT; a row without it would
    // never be found again by the change and delete look-ups.
    files_.execute(QStringLiteral("INSERT INTO ") + name_ +
                       QStringLiteral(" (TIPUSKOD, LAPTETKOD, LAPBKKOD, BK_P1, BK_P2, MEZONEV, "
                                      "TOROLVE, TOROLT) VALUES ('VA8_9', ?, ?, ?, ?, 'BK9_01', "
                                      "?, FALSE)"),
                   {itemCode, lapBkKod, kItemBlock, serial, withdrawn ? 1 : 0});
}

bool ItemIndexRows::setSerial(qint64 itemCode, qint64 serial) {
    return updateLive(QStringLiteral("BK_P2 = ?"), {serial}, itemCode);
}

bool ItemIndexRows::setSerialAndWithdrawn(qint64 itemCode, qint64 serial, bool withdrawn) {
    return updateLive(QStringLiteral("BK_P2 = ?, TOROLVE = ?"), {serial, withdrawn ? 1 : 0},
                      itemCode);
}

bool ItemIndexRows::markDeleted(qint64 itemCode) {
    return updateLive(QStringLiteral("TOROLT = TRUE"), {}, itemCode);
}

void ItemIndexRows::markAllDeleted(qint64 itemCode) {
    // There is no TOROLT = FALSE filter and no change count check, so rows already deleted are set
    // again and an item with no rows is not an error.
    files_.execute(QStringLiteral("UPDATE ") + name_ +
                       QStringLiteral(" SET TOROLT = TRUE WHERE TIPUSKOD = 'VA8_9' AND "
                                      "LAPTETKOD = ?"),
                   {itemCode});
}

// values is taken by copy so that the item code can be appended for the last placeholder;
// setSerial's {serial} becomes {serial, itemCode}.
bool ItemIndexRows::updateLive(const QString& assignments, QVariantList values, qint64 itemCode) {
    values << itemCode;
    files_.execute(QStringLiteral("UPDATE ") + name_ + QStringLiteral(" SET ") + assignments +
                       QStringLiteral(" WHERE TIPUSKOD = 'VA8_9' AND LAPTETKOD = ? AND "
                                      "TOROLT = FALSE"),
                   values);
    // changes() must be read straight after this execute, before any other statement on the
    // connection.
    return files_.changes() > 0;
}
