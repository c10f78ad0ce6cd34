#include "store/KeyAllocation.h"

#include "core/AppContext.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"
#include "store/RunningCopyMark.h"
#include "store/ServerDataSet.h"

#include <QStringList>
#include <optional>
#include <thread>

namespace {

const QString kRowSelect = QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME = ?;");
const QString kRowToWrite = QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME = ? FOR UPDATE");
// A key transaction lasts a few statements; a row lock held longer than this
// belongs to a copy that hangs, and the user is asked, as for a held mark.
const QString kRowLockWait = QStringLiteral("SET LOCAL lock_timeout = '3s'");
// The server's word for a lock not had within lock_timeout.
const QString kLockNotAvailable = QStringLiteral("55P03");
const QString kEntryRow = QStringLiteral("BELEP");

constexpr qint64 kLargest16 = 32767;
constexpr qint64 kLargest32 = 2147483647;
constexpr qint64 kLargestEntryCode = 9999;
// Reads of a held row; the last of them asks whether to keep trying.
constexpr int kReadsBeforeQuestion = 20;
constexpr int kConfirmingReads = 3;

const QString kTitleRoadBlock = QStringLiteral("ÚTLEZÁRÁS");
const QString kTitleCallProgrammer =
    QStringLiteral("Megérett az idő arra, hogy felhívja a programozót!");
const QString kTitleMissingRow = QStringLiteral("OMLÁSVESZÉLY");
const QString kTitleItemTable = QStringLiteral("S.O.S.");

const QString kNoRowText = QStringLiteral("A %1 tábla kódsor nem létezik, hívja a programozót!");
const QString kDamagedText =
    QStringLiteral("A %1 táblát logikai sérülés érte, hívja a programozót!");
const QString kRowHeldText =
    QStringLiteral("A %1 táblát a %2 folyamatosan zárolja! Folytatja a próbálkozást?");
const QString kTableBusyText =
    QStringLiteral("A %1 tábla jelenleg foglalt, nem editálható! Folytatja a próbálkozást?");

struct KeyRow {
    qint64 newKod = 0;
    qint64 oldKod = 0;
    bool translock = false;
    int belepkod = 0;
};

KeyRow rowOf(const Recordset& rs) {
    return KeyRow{rs.number(QStringLiteral("NEWKOD")), rs.number(QStringLiteral("OLDKOD")),
                  rs.flag(QStringLiteral("TRANSLOCK")),
                  static_cast<int>(rs.number(QStringLiteral("BELEPKOD")))};
}

// The key row of a table, current on its last row; empty when there is none.
Recordset openRow(Database& db, const QString& name) {
    Recordset rs = db.openRecordset(kRowSelect, {name});
    rs.moveLast();
    return rs;
}

std::optional<KeyRow> readRow(Database& db, const QString& name) {
    const Recordset rs = openRow(db, name);
    if (rs.recordCount() == 0) return std::nullopt;
    return rowOf(rs);
}

bool isItemTable(const QString& table) {
    return table.compare(QLatin1String("VA8_9"), Qt::CaseInsensitive) == 0 ||
           table.compare(QLatin1String("VA8_9DATA"), Qt::CaseInsensitive) == 0;
}

// The entry-code row may be taken over from a holder that is this copy's own
// previous run, or from a mark that names no run.
bool entryRowBusy(const KeyRow& row, int previous) {
    return row.translock && row.belepkod != 0 && row.belepkod != previous && row.oldKod != previous;
}

// The file's own spelling of a table named in a data row, or empty when the
// file has no such table: only a name the file itself lists goes into SQL.
QString existingTable(const QStringList& tables, const QString& name) {
    for (const QString& table : tables)
        if (table.compare(name, Qt::CaseInsensitive) == 0) return table;
    return {};
}

QString quotedName(const QString& name) {
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

bool onServer(const Database& db) {
    return ServerDataSet::IsServerPath(db.path());
}

bool isLockWaitOver(const DbError& error) {
    return error.sqlState() == kLockNotAvailable;
}

}  // namespace

KeyAllocation::KeyAllocation(AppContext& context, std::chrono::milliseconds pause)
    : context_(context), pause_(pause) {}

KeyAllocation::~KeyAllocation() = default;

// In a folder LAPOK.MDB is opened for each operation, so that its lock file
// goes between them. On a server the connection is kept from one operation to
// the next: it holds no row between them, and a new login for every code and
// every release would make the table's lock last as long as two logins.
Database& KeyAllocation::lapok(std::optional<Database>& opened) {
    const QString path = context_.paths().lapokDb();
    if (!ServerDataSet::IsServerPath(path)) return opened.emplace(openDataFile(context_, path));
    if (!kept_ || kept_->path() != path)
        kept_ = std::make_unique<Database>(openDataFile(context_, path));
    return *kept_;
}

std::unique_ptr<RunningCopyMark> KeyAllocation::takeEntryMark() {
    return std::move(entryMark_);
}

// The key column of a table whose key row hands out its codes. The
// signatories keep their code in KEPVKOD; asking them for LAPTETKOD would fail
// the repair at every login and keep the program copy from starting at all.
QString KeyAllocation::codeColumnOf(const QString& table) {
    if (table.compare(QLatin1String("CEGEK"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("CEGKOD");
    if (table.compare(QLatin1String("DOKUMENTUM"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DOKKOD");
    if (table.compare(QLatin1String("TJOGKEPV"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("KEPVKOD");
    return QStringLiteral("LAPTETKOD");
}

int KeyAllocation::newCode(const QString& table) {
    if (isItemTable(table)) {
        report(QStringLiteral("A <VA8_9> táblát ID nyitási hiba érte, hívja a programozót!"),
               kTitleItemTable);
        return 0;
    }
    return static_cast<int>(allocate(table, kLargest16));
}

qint32 KeyAllocation::newCodeLong(const QString& table) {
    return static_cast<qint32>(allocate(table, kLargest32));
}

qint32 KeyAllocation::newCodesLong(const QString& table, int count) {
    if (count < 1) return 0;
    return static_cast<qint32>(allocate(table, kLargest32, count));
}

bool KeyAllocation::releaseCode(const QString& table, int code) {
    if (isItemTable(table)) {
        report(QStringLiteral("A <VA8_9> táblát ID zárási hiba érte, hívja a programozót!"),
               kTitleItemTable);
        return false;
    }
    return release(table, code);
}

bool KeyAllocation::releaseCodeLong(const QString& table, qint32 code) {
    return release(table, code);
}

qint64 KeyAllocation::allocate(const QString& table, qint64 largestCode, int count) {
    bool markedHere = false;
    qint64 code = 0;
    try {
        std::optional<Database> opened;
        Database& db = lapok(opened);
        code = onServer(db) ? allocateOnServer(db, table, largestCode, count)
                            : allocateOn(db, table, largestCode, count, markedHere);
    } catch (const std::exception& e) {
        lastFailure_ = QString::fromUtf8(e.what());
        kept_.reset();
        code = 0;
    } catch (...) {
        kept_.reset();
        code = 0;
    }
    // A run that gives up after marking the row must not leave the other copies
    // waiting for a lock that nobody holds.
    if (code == 0 && markedHere) withdrawMark(table);
    return code;
}

qint64 KeyAllocation::allocateOn(Database& db, const QString& table, qint64 largestCode, int count,
                                 bool& markedHere) {
    const int entryCode = context_.entryCode;
    const auto heldByOther = [entryCode](const KeyRow& row) {
        return row.translock && row.belepkod != entryCode;
    };
    const auto ownMark = [entryCode](const KeyRow& row) {
        return row.translock && row.belepkod == entryCode;
    };
    for (;;) {
        int busyReads = 0;
        for (;;) {
            const std::optional<KeyRow> row = readRow(db, table);
            if (!row) {
                report(kNoRowText.arg(table), kTitleMissingRow);
                return 0;
            }
            if (!heldByOther(*row)) break;
            ++contendedReads_;
            if (RunningCopyMark::holderOf(context_.dataFolder(), row->belepkod) ==
                RunningCopyMark::Holder::Gone) {
                freeMarkOfEndedCopy(db, table, row->belepkod);
                continue;
            }
            if (++busyReads < kReadsBeforeQuestion) {
                pauseBetweenReads();
                continue;
            }
            busyReads = 0;
            if (!askRetry(kRowHeldText.arg(table).arg(row->belepkod), kTitleRoadBlock)) return 0;
        }

        const Take take = markTableRow(db, table);
        if (take == Take::Marked) markedHere = true;
        if (take != Take::Lost && confirmed(db, table, ownMark)) {
            Transaction transaction(db);
            Recordset rs = openRow(db, table);
            if (rs.recordCount() > 0 && ownMark(rowOf(rs))) {
                const qint64 last = rs.number(QStringLiteral("NEWKOD"));
                // The table's codes are used up: handing out more would not fit.
                if (last > largestCode - count) return 0;
                rs.edit();
                rs.setField(QStringLiteral("OLDKOD"), last);
                rs.setField(QStringLiteral("NEWKOD"), last + count);
                rs.update();
                transaction.commit();
                return last + 1;
            }
        }
        ++contendedReads_;
        if (!askRetry(kTableBusyText.arg(table), kTitleRoadBlock)) return 0;
    }
}

// Writes this run's mark only if the row is still free when the write begins:
// two copies that both saw the row free cannot both mark it, however the
// scheduler interleaves their confirming reads.
KeyAllocation::Take KeyAllocation::markTableRow(Database& db, const QString& table) {
    Transaction transaction(db);
    Recordset rs = openRow(db, table);
    if (rs.recordCount() == 0) return Take::Lost;
    const KeyRow row = rowOf(rs);
    if (row.translock) return row.belepkod == context_.entryCode ? Take::AlreadyOwn : Take::Lost;
    rs.edit();
    rs.setField(QStringLiteral("TRANSLOCK"), true);
    rs.setField(QStringLiteral("BELEPKOD"), context_.entryCode);
    rs.update();
    transaction.commit();
    return Take::Marked;
}

// The copy that marked the row died holding it; nobody will ever release it.
void KeyAllocation::freeMarkOfEndedCopy(Database& db, const QString& table, int holder) {
    Transaction transaction(db);
    Recordset rs = openRow(db, table);
    if (rs.recordCount() == 0) return;
    const KeyRow row = rowOf(rs);
    if (!row.translock || row.belepkod != holder) return;
    rs.edit();
    rs.setField(QStringLiteral("TRANSLOCK"), false);
    rs.update();
    transaction.commit();
}

void KeyAllocation::withdrawMark(const QString& table) {
    try {
        Database db = openDataFile(context_, context_.paths().lapokDb());
        Transaction transaction(db);
        Recordset rs = openRow(db, table);
        if (rs.recordCount() == 0) return;
        const KeyRow row = rowOf(rs);
        if (!row.translock || row.belepkod != context_.entryCode) return;
        rs.edit();
        rs.setField(QStringLiteral("TRANSLOCK"), false);
        rs.update();
        transaction.commit();
    } catch (...) {
        // The next login of this copy clears the mark (serviceCodes).
    }
}

bool KeyAllocation::release(const QString& table, qint64 code) {
    try {
        std::optional<Database> opened;
        Database& db = lapok(opened);
        QString text = kDamagedText.arg(table);
        QString title;
        {
            Transaction transaction(db);
            Recordset rs = openRowToWrite(db, table);
            if (rs.recordCount() == 0) {
                text = kNoRowText.arg(table);
                title = QStringLiteral("ZSÁKUTCA");
            } else {
                const KeyRow row = rowOf(rs);
                if (!row.translock)
                    title = QStringLiteral("CSÚSZÓS ÚTTEST");
                else if (row.belepkod != context_.entryCode)
                    title = QStringLiteral("ELŐZNI TILOS");
                else if (row.newKod != code)
                    title = QStringLiteral("VILÁGVÉGE");
                else {
                    rs.edit();
                    rs.setField(QStringLiteral("TRANSLOCK"), false);
                    rs.update();
                    transaction.commit();
                    return true;
                }
            }
        }
        report(text, title);
        return false;
    } catch (...) {
        kept_.reset();
        return false;
    }
}

int KeyAllocation::newEntryCode(int previousEntryCode) {
    try {
        Database db = openDataFile(context_, context_.paths().lapokDb());
        return onServer(db) ? entryCodeOnServer(db, previousEntryCode)
                            : entryCodeOn(db, previousEntryCode);
    } catch (const std::exception& e) {
        lastFailure_ = QString::fromUtf8(e.what());
        return 0;
    } catch (...) {
        return 0;
    }
}

int KeyAllocation::entryCodeOn(Database& db, int previous) {
    const auto ownMark = [previous](const KeyRow& row) {
        return row.translock && row.oldKod == previous;
    };
    for (;;) {
        bool force = false;
        int busyReads = 0;
        for (;;) {
            const std::optional<KeyRow> row = readRow(db, kEntryRow);
            if (!row) {
                report(QStringLiteral("A <BELEP> rekord kódsor nem létezik, hívja a programozót!"),
                       kTitleMissingRow);
                return 0;
            }
            if (!entryRowBusy(*row, previous)) break;
            ++contendedReads_;
            if (++busyReads < kReadsBeforeQuestion) {
                pauseBetweenReads();
                continue;
            }
            busyReads = 0;
            if (askRetry(QStringLiteral("A <BELEP> rekordot valaki folyamatosan zárolja! "
                                        "Folytatja a próbálkozást?"),
                         kTitleCallProgrammer))
                continue;
            if (!context_.messages().askYesNo(
                    QStringLiteral("A zárolást önkényesen is feloldhatja, de javasoljuk, hogy "
                                   "hívja fel a programozót! Megszüntessem a zárolást?"),
                    kTitleCallProgrammer, Msg::Answer::No, true))
                return 0;
            force = true;
            break;
        }

        if (markEntryRow(db, previous, force) != Take::Lost && confirmed(db, kEntryRow, ownMark)) {
            Transaction transaction(db);
            Recordset rs = openRow(db, kEntryRow);
            if (rs.recordCount() > 0) {
                // Counted on from the value read inside the write, so two runs
                // never leave with the same code.
                qint64 next = rs.number(QStringLiteral("BELEPKOD")) + 1;
                if (next < 1 || next > kLargestEntryCode) next = 1;
                rs.edit();
                rs.setField(QStringLiteral("BELEPKOD"), next);
                rs.setField(QStringLiteral("TRANSLOCK"), false);
                rs.update();
                transaction.commit();
                return static_cast<int>(next);
            }
        }
        ++contendedReads_;
        if (!askRetry(QStringLiteral("A <BELEP> rekord jelenleg foglalt, nem editálható! "
                                     "Folytatja a próbálkozást?"),
                      kTitleCallProgrammer))
            return 0;
    }
}

KeyAllocation::Take KeyAllocation::markEntryRow(Database& db, int previous, bool force) {
    Transaction transaction(db);
    Recordset rs = openRow(db, kEntryRow);
    if (rs.recordCount() == 0) return Take::Lost;
    if (!force && entryRowBusy(rowOf(rs), previous)) return Take::Lost;
    rs.edit();
    rs.setField(QStringLiteral("TRANSLOCK"), true);
    rs.setField(QStringLiteral("OLDKOD"), previous);
    rs.update();
    transaction.commit();
    return Take::Marked;
}

bool KeyAllocation::serviceCodes(int previousEntryCode, const QString& lapokPath) {
    if (lapokPath.isEmpty()) {
        report(QStringLiteral("A kódok szervizelése útvonal hiba miatt nem sikerült!"),
               QStringLiteral("Üres elérési út"));
        return false;
    }
    try {
        Database db = openDataFile(context_, lapokPath);
        return onServer(db) ? serviceOnServer(db, previousEntryCode)
                            : serviceOn(db, previousEntryCode);
    } catch (const std::exception& e) {
        lastFailure_ = QString::fromUtf8(e.what());
        return false;
    } catch (...) {
        return false;
    }
}

bool KeyAllocation::serviceOn(Database& db, int previous) {
    Recordset rows =
        db.openRecordset(QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME <> 'BELEP';"));
    if (rows.recordCount() == 0) {
        report(QStringLiteral("A <KMTKODOK> tábla hiányos, hívja a programozót!"),
               QStringLiteral("LENIN ÉL"));
        return false;
    }
    const QStringList tables = db.tableNames();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString name = rows.text(QStringLiteral("TABLENAME"));
        if (name.startsWith(QLatin1String("A_SYS"), Qt::CaseInsensitive)) continue;
        const KeyRow row = rowOf(rows);
        if (!row.translock) continue;
        if (row.belepkod == 0) {
            Transaction transaction(db);
            rows.edit();
            rows.setField(QStringLiteral("TRANSLOCK"), false);
            rows.update();
            transaction.commit();
        } else if (row.belepkod == previous) {
            // A row naming no table of this file is left as it is.
            const QString table = existingTable(tables, name);
            if (table.isEmpty()) continue;
            const Recordset largest = db.openRecordset(
                QStringLiteral("SELECT COUNT(*) AS SOROK, MAX(%1) AS LEGNAGYOBB FROM %2;")
                    .arg(codeColumnOf(table), quotedName(table)));
            Transaction transaction(db);
            rows.edit();
            rows.setField(QStringLiteral("TRANSLOCK"), false);
            rows.setField(QStringLiteral("BELEPKOD"), 0);
            if (largest.number(QStringLiteral("SOROK")) > 0) {
                const qint32 code =
                    static_cast<qint32>(largest.number(QStringLiteral("LEGNAGYOBB")));
                rows.setField(QStringLiteral("OLDKOD"), code);
                rows.setField(QStringLiteral("NEWKOD"), code);
            }
            rows.update();
            transaction.commit();
        }
    }
    return true;
}

template <typename Test>
bool KeyAllocation::confirmed(Database& db, const QString& name, Test test) const {
    for (int read = 0; read < kConfirmingReads; ++read) {
        if (read > 0) pauseBetweenReads();
        const std::optional<KeyRow> row = readRow(db, name);
        if (!row || !test(*row)) return false;
    }
    return true;
}

void KeyAllocation::pauseBetweenReads() const {
    if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
}

bool KeyAllocation::askRetry(const QString& text, const QString& title) {
    return context_.messages().askYesNo(text, title, Msg::Answer::Yes, true);
}

void KeyAllocation::report(const QString& text, const QString& title) {
    context_.messages().error(text, title, true);
}

Recordset KeyAllocation::openRowToWrite(Database& db, const QString& name) {
    if (!onServer(db)) return openRow(db, name);
    db.execute(kRowLockWait);
    Recordset rs = db.openRecordset(kRowToWrite, {name});
    rs.moveLast();
    return rs;
}

// A mark names a running copy while that copy holds its entry code's lock;
// a mark without a holder (entry code 0) is waited for, as in a folder.
bool KeyAllocation::heldByRunningCopy(Database& db, int holder) const {
    return RunningCopyMark::holderOn(db, holder) != RunningCopyMark::Holder::Gone;
}

// The key row is read, checked and written in one transaction holding it FOR
// UPDATE, so the mark and the code are had together or not at all, and no
// confirming reads are needed. A mark of a copy that no longer runs is
// written over, its codes counted on from where it left them.
qint64 KeyAllocation::allocateOnServer(Database& db, const QString& table, qint64 largestCode,
                                       int count) {
    const int entryCode = context_.entryCode;
    int busyReads = 0;
    for (;;) {
        int holder = 0;
        try {
            Transaction transaction(db);
            Recordset rs = openRowToWrite(db, table);
            if (rs.recordCount() == 0) {
                report(kNoRowText.arg(table), kTitleMissingRow);
                return 0;
            }
            const KeyRow row = rowOf(rs);
            if (row.translock && row.belepkod != entryCode && heldByRunningCopy(db, row.belepkod)) {
                holder = row.belepkod;
            } else {
                // The table's codes are used up: handing out more would not fit.
                if (row.newKod > largestCode - count) return 0;
                rs.edit();
                rs.setField(QStringLiteral("OLDKOD"), row.newKod);
                rs.setField(QStringLiteral("NEWKOD"), row.newKod + count);
                rs.setField(QStringLiteral("TRANSLOCK"), true);
                rs.setField(QStringLiteral("BELEPKOD"), entryCode);
                rs.update();
                transaction.commit();
                return row.newKod + 1;
            }
        } catch (const DbError& error) {
            if (!isLockWaitOver(error)) throw;
            ++contendedReads_;
            if (!askRetry(kTableBusyText.arg(table), kTitleRoadBlock)) return 0;
            continue;
        }
        ++contendedReads_;
        if (++busyReads < kReadsBeforeQuestion) {
            pauseBetweenReads();
            continue;
        }
        busyReads = 0;
        if (!askRetry(kRowHeldText.arg(table).arg(holder), kTitleRoadBlock)) return 0;
    }
}

// The code after the last one handed out whose lock no running copy holds,
// had in the transaction that holds the entry-code row FOR UPDATE: two copies
// never leave with one code, and a killed copy's code is free again at once.
// The row's mark is not used on a server: its row lock ends with a dead copy.
int KeyAllocation::entryCodeOnServer(Database& db, int previous) {
    std::unique_ptr<RunningCopyMark> mark =
        RunningCopyMark::serverSession(db.path(), context_.serverPassword);
    for (;;) {
        try {
            Transaction transaction(db);
            Recordset rs = openRowToWrite(db, kEntryRow);
            if (rs.recordCount() == 0) {
                report(QStringLiteral("A <BELEP> rekord kódsor nem létezik, hívja a programozót!"),
                       kTitleMissingRow);
                return 0;
            }
            qint64 next = rs.number(QStringLiteral("BELEPKOD"));
            for (qint64 tried = 0;; ++tried) {
                if (tried == kLargestEntryCode) {
                    lastFailure_ =
                        QStringLiteral("Mind a 9999 belépőkódot futó programpéldányok használják.");
                    return 0;
                }
                ++next;
                if (next < 1 || next > kLargestEntryCode) next = 1;
                if (mark->claim(static_cast<int>(next))) break;
                ++contendedReads_;
            }
            rs.edit();
            rs.setField(QStringLiteral("BELEPKOD"), next);
            rs.setField(QStringLiteral("TRANSLOCK"), false);
            rs.setField(QStringLiteral("OLDKOD"), previous);
            rs.update();
            transaction.commit();
            entryMark_ = std::move(mark);
            return static_cast<int>(next);
        } catch (const DbError& error) {
            if (!isLockWaitOver(error)) throw;
            ++contendedReads_;
            if (!askRetry(QStringLiteral("A <BELEP> rekord jelenleg foglalt, nem editálható! "
                                         "Folytatja a próbálkozást?"),
                          kTitleCallProgrammer))
                return 0;
        }
    }
}

// As in a folder, row by row, each row held FOR UPDATE while it is put right,
// so that a copy allocating meanwhile sees it before or after, never halfway.
bool KeyAllocation::serviceOnServer(Database& db, int previous) {
    QStringList names;
    {
        Query rows(db, QStringLiteral("SELECT TABLENAME FROM KMTKODOK WHERE TABLENAME <> 'BELEP'"));
        while (rows.next()) names << rows.text(0);
    }
    if (names.isEmpty()) {
        report(QStringLiteral("A <KMTKODOK> tábla hiányos, hívja a programozót!"),
               QStringLiteral("LENIN ÉL"));
        return false;
    }
    names.removeDuplicates();
    // The previous code may belong to another running copy by now; its marks
    // are live locks then, not leftovers of this copy's last run.
    const int ownCode = entryMark_ ? entryMark_->serverCode() : context_.entryCode;
    const bool previousTaken = previous != ownCode && RunningCopyMark::holderOn(db, previous) ==
                                                          RunningCopyMark::Holder::Running;
    const QStringList tables = db.tableNames();
    for (const QString& name : names) {
        if (name.startsWith(QLatin1String("A_SYS"), Qt::CaseInsensitive)) continue;
        Transaction transaction(db);
        Recordset rows = openRowToWrite(db, name);
        bool changed = false;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const KeyRow row = rowOf(rows);
            if (!row.translock) continue;
            if (row.belepkod == 0) {
                rows.edit();
                rows.setField(QStringLiteral("TRANSLOCK"), false);
                rows.update();
                changed = true;
            } else if (row.belepkod == previous && !previousTaken) {
                // A row naming no table of this register is left as it is.
                const QString table = existingTable(tables, name);
                if (table.isEmpty()) continue;
                Query largest(db, QStringLiteral("SELECT COUNT(*), MAX(%1) FROM %2")
                                      .arg(codeColumnOf(table), quotedName(table)));
                largest.next();
                rows.edit();
                rows.setField(QStringLiteral("TRANSLOCK"), false);
                rows.setField(QStringLiteral("BELEPKOD"), 0);
                if (largest.number(0) > 0) {
                    const qint32 code = static_cast<qint32>(largest.number(1));
                    rows.setField(QStringLiteral("OLDKOD"), code);
                    rows.setField(QStringLiteral("NEWKOD"), code);
                }
                rows.update();
                changed = true;
            }
        }
        if (changed) transaction.commit();
    }
    return true;
}
