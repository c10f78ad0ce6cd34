#include "maintenance/DataMerge.h"

#include "core/AppContext.h"
#include "maintenance/MergeProgress.h"
#include "maintenance/MergeRowCopy.h"
#include "register/CompanyIndex.h"
#include "store/DataFileLock.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QRegularExpression>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

const QString kTitle = QStringLiteral("FIGYELEM !");
// The data folder's BLOKKOD.MDB, attached to the connection of its LAPOK.MDB
// so that one transaction covers a company's rows in both files.
const QString kIndexFile = QStringLiteral("BLOK");
const QString kSheetType = QStringLiteral("VA8_9");
const QString kItemTable = QStringLiteral("VA8_9Data");
// A bit column of the index tables of older versions that the current ones lack.
const QString kDroppedIndexColumn = QStringLiteral("UPGRADE");
// Register and item codes are handled as 16-bit numbers.
constexpr qint64 kLargestCode = 32767;

// The merge's own reasons to stop at a company; they end it as an engine error does.
class MergeFailure : public std::runtime_error {
  public:
    explicit MergeFailure(const QString& why) : std::runtime_error(why.toStdString()) {}
};

QString bracketed(const QString& name) {
    return u'[' + name + u']';
}

// The file's own spelling of a table, or empty text when it has none of that name.
QString existingTable(const QStringList& tables, const QString& name) {
    for (const QString& table : tables)
        if (table.compare(name, Qt::CaseInsensitive) == 0) return table;
    return {};
}

bool hasColumn(Database& db, const QString& table, const QString& column) {
    const Query layout(db, QStringLiteral("SELECT * FROM %1 WHERE 0 = 1;").arg(bracketed(table)));
    return layout.columnIndex(column) >= 0;
}

// The highest code of a table's column, 0 for an empty table. Deleted rows count:
// their codes are taken as well.
qint64 highestCode(Database& db, const QString& table, const QString& column) {
    Query highest(db, QStringLiteral("SELECT MAX(%1) FROM %2;").arg(bracketed(column), table));
    return highest.next() ? highest.number(0) : 0;
}

// Tables of LAPOK.MDB that hold no sheet items, though some of them carry the
// item columns (the print pages do).
bool isRegisterOrServiceTable(const QString& table) {
    static const QStringList tables{QStringLiteral("CEGEK"),     QStringLiteral("DOKUMENTUM"),
                                    QStringLiteral("LAPOK"),     QStringLiteral("KMTKODOK"),
                                    QStringLiteral("TJOGKEPV"),  QStringLiteral("VA8_9"),
                                    QStringLiteral("PRMELLMEGJ")};
    return !existingTable(tables, table).isEmpty();
}

// Shows the progress display for as long as the copying runs.
class ProgressShown {
  public:
    explicit ProgressShown(MergeProgress& progress) : progress_(progress) { progress_.begin(); }
    ~ProgressShown() { progress_.end(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

  private:
    MergeProgress& progress_;
};

// Copies one company after the other into the held shared files, each inside
// the transaction its caller opened on the target.
class CompanyCopy {
  public:
    CompanyCopy(Database& lapokOld, Database& blokOld, Database& target, MergeProgress& progress)
        : lapokOld_(lapokOld),
          blokOld_(blokOld),
          target_(target),
          progress_(progress),
          targetTables_(target.tableNames()),
          oldIndexTables_(blokOld.tableNames()) {}

    void copy(const Recordset& company);

  private:
    // The company being copied: its old code, its new code and its new index table.
    struct Company {
        qint64 oldCode = 0;
        qint64 code = 0;
        QString indexTable;
    };
    struct Submission {
        qint64 oldCode = 0;
        qint64 code = 0;
    };

    void copySheets(const Company& company, const Submission& submission);
    qint64 copyItems(Recordset& items, const QString& table, const QString& sheetType,
                     const Company& company, const Submission& submission);
    void copyIndexRows(const Company& company, const QString& sheetType, qint64 oldItem,
                       qint64 item);
    QString itemTableNamed(const QString& sheetType);
    QString oldIndexTableOf(qint64 oldCompany) const;
    qint64 nextCode(const QString& table, const QString& column);
    MergeRowCopy& copier(const QString& source, const QString& target, const Recordset& rows,
                         const QString& droppedColumn = QString());

    Database& lapokOld_;
    Database& blokOld_;
    Database& target_;
    MergeProgress& progress_;
    const QStringList targetTables_;
    const QStringList oldIndexTables_;
    std::map<QString, std::unique_ptr<MergeRowCopy>> copiers_;
};

void CompanyCopy::copy(const Recordset& companyRow) {
    Company company;
    company.oldCode = companyRow.number(QStringLiteral("CEGKOD"));
    company.code = nextCode(QStringLiteral("CEGEK"), QStringLiteral("CEGKOD"));
    const QString indexTable = CompanyIndexTable(static_cast<int>(company.code));
    if (indexTable.isEmpty())
        throw MergeFailure(
            QStringLiteral("A(z) %1 cégkódhoz nem képezhető indextábla.").arg(company.code));
    // Made inside the company's transaction: a company that fails leaves no empty table.
    if (existingTable(target_.tableNames(kIndexFile), indexTable).isEmpty())
        CreateCompanyIndexTable(target_, indexTable, kIndexFile);
    company.indexTable = kIndexFile + u'.' + indexTable;

    copier(QStringLiteral("CEGEK"), QStringLiteral("CEGEK"), companyRow)
        .add(companyRow, {{QStringLiteral("CEGKOD"), company.code}});

    Recordset submissions = lapokOld_.openRecordset(
        QStringLiteral("SELECT * FROM DOKUMENTUM WHERE CEGKOD = ? AND TOROLT = FALSE ORDER BY "
                       "DOKKOD;"),
        {company.oldCode});
    for (submissions.moveFirst(); !submissions.eof(); submissions.moveNext()) {
        Submission submission;
        submission.oldCode = submissions.number(QStringLiteral("DOKKOD"));
        submission.code = nextCode(QStringLiteral("DOKUMENTUM"), QStringLiteral("DOKKOD"));
        copier(QStringLiteral("DOKUMENTUM"), QStringLiteral("DOKUMENTUM"), submissions)
            .add(submissions, {{QStringLiteral("CEGKOD"), company.code},
                               {QStringLiteral("DOKKOD"), submission.code}});
        copySheets(company, submission);
    }
}

void CompanyCopy::copySheets(const Company& company, const Submission& submission) {
    Recordset sheets = lapokOld_.openRecordset(
        QStringLiteral("SELECT * FROM LAPOK WHERE DOKKOD = ? AND TOROLT = FALSE ORDER BY "
                       "TIPUSKOD;"),
        {submission.oldCode});
    bool itemSheetCopied = false;
    for (sheets.moveFirst(); !sheets.eof(); sheets.moveNext()) {
        const QString sheetType = sheets.text(QStringLiteral("TIPUSKOD"));
        QString table;
        std::optional<Recordset> items;
        if (sheetType == kSheetType) {
            // The items of the TEÁOR sheet belong to the submission, not to a
            // sheet row: a second row of the type names the same items again.
            if (itemSheetCopied) continue;
            itemSheetCopied = true;
            table = kItemTable;
            items = lapokOld_.openRecordset(
                QStringLiteral("SELECT * FROM VA8_9Data WHERE CEGKOD = ? AND DOKKOD = ? AND "
                               "TOROLT = FALSE ORDER BY LAPTETKOD;"),
                {company.oldCode, submission.oldCode});
        } else {
            table = itemTableNamed(sheetType);
            items = lapokOld_.openRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE LAPTETKOD = ? AND TOROLT = FALSE;")
                    .arg(bracketed(table)),
                {sheets.number(QStringLiteral("LAPTETKOD"))});
        }
        if (items->recordCount() == 0) continue;
        const qint64 lastItem = copyItems(*items, table, sheetType, company, submission);
        target_.execute(
            QStringLiteral("INSERT INTO LAPOK (DOKKOD, TIPUSKOD, LAPTETKOD) VALUES (?, ?, ?);"),
            {submission.code, sheetType, sheetType == kSheetType ? 0 : lastItem});
    }
}

qint64 CompanyCopy::copyItems(Recordset& items, const QString& table, const QString& sheetType,
                              const Company& company, const Submission& submission) {
    MergeRowCopy& itemCopy = copier(table, table, items);
    qint64 item = highestCode(target_, bracketed(table), QStringLiteral("LAPTETKOD"));
    for (items.moveFirst(); !items.eof(); items.moveNext()) {
        if (++item > kLargestCode)
            throw MergeFailure(QStringLiteral("A(z) %1 tábla kódjai elfogytak.").arg(table));
        const qint64 oldItem = items.number(QStringLiteral("LAPTETKOD"));
        progress_.item(table, oldItem, item);
        itemCopy.add(items, {{QStringLiteral("LAPTETKOD"), item},
                             {QStringLiteral("CEGKOD"), company.code},
                             {QStringLiteral("DOKKOD"), submission.code}});
        copyIndexRows(company, sheetType, oldItem, item);
    }
    return item;
}

void CompanyCopy::copyIndexRows(const Company& company, const QString& sheetType, qint64 oldItem,
                                qint64 item) {
    const QString oldTable = oldIndexTableOf(company.oldCode);
    Recordset rows = blokOld_.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE TIPUSKOD = ? AND LAPTETKOD = ? AND TOROLT = FALSE;")
            .arg(bracketed(oldTable)),
        {sheetType, oldItem});
    if (rows.recordCount() == 0) return;
    MergeRowCopy& indexCopy = copier(oldTable, company.indexTable, rows, kDroppedIndexColumn);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        indexCopy.add(rows, {{QStringLiteral("LAPTETKOD"), item}});
}

// A sheet type is the name of the table holding the sheet's items. It comes
// from the older file's rows, so it reaches a statement only as the name of an
// item table the current file has.
QString CompanyCopy::itemTableNamed(const QString& sheetType) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    const QString table =
        plainName.match(sheetType).hasMatch() ? existingTable(targetTables_, sheetType) : QString();
    const bool itemTable = !table.isEmpty() && !isRegisterOrServiceTable(table) &&
                           hasColumn(target_, table, QStringLiteral("LAPTETKOD")) &&
                           hasColumn(target_, table, QStringLiteral("CEGKOD")) &&
                           hasColumn(target_, table, QStringLiteral("DOKKOD")) &&
                           hasColumn(target_, table, QStringLiteral("TOROLT"));
    if (!itemTable) throw MergeFailure(QStringLiteral("Ismeretlen laptípus: %1").arg(sheetType));
    return table;
}

QString CompanyCopy::oldIndexTableOf(qint64 oldCompany) const {
    const QString table =
        existingTable(oldIndexTables_, CompanyIndexTable(static_cast<int>(oldCompany)));
    if (table.isEmpty())
        throw MergeFailure(QStringLiteral("A(z) %1 cég indextáblája hiányzik a régi adatbázisból.")
                               .arg(oldCompany));
    return table;
}

// One more than the highest code present: the codes of a table with gaps in
// them are never handed out twice.
qint64 CompanyCopy::nextCode(const QString& table, const QString& column) {
    const qint64 code = highestCode(target_, table, column) + 1;
    if (code > kLargestCode)
        throw MergeFailure(QStringLiteral("A(z) %1 tábla kódjai elfogytak.").arg(table));
    return code;
}

MergeRowCopy& CompanyCopy::copier(const QString& source, const QString& target,
                                  const Recordset& rows, const QString& droppedColumn) {
    const QString key = source.toUpper() + u'>' + target.toUpper();
    auto found = copiers_.find(key);
    if (found == copiers_.end())
        found = copiers_
                    .emplace(key, std::make_unique<MergeRowCopy>(target_, target, rows.fieldNames(),
                                                                 droppedColumn))
                    .first;
    return *found->second;
}

// After the merge the key rows hand out codes above everything present, and no
// row stays marked: nobody else holds the file.
void alignKeyTable(Database& target) {
    Recordset keys =
        target.openRecordset(QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME <> 'BELEP';"));
    const QStringList tables = target.tableNames();
    Transaction transaction(target);
    for (keys.moveFirst(); !keys.eof(); keys.moveNext()) {
        const QString table = existingTable(tables, keys.text(QStringLiteral("TABLENAME")));
        if (table.isEmpty()) continue;
        const QString column = KeyAllocation::codeColumnOf(table);
        keys.edit();
        if (hasColumn(target, table, column)) {
            const qint64 highest = highestCode(target, bracketed(table), column);
            keys.setField(QStringLiteral("NEWKOD"), highest);
            keys.setField(QStringLiteral("OLDKOD"), highest);
        }
        keys.setField(QStringLiteral("TRANSLOCK"), false);
        keys.setField(QStringLiteral("BELEPKOD"), 0);
        keys.update();
    }
    transaction.commit();
}

}  // namespace

DataMerge::Result DataMerge::run() {
    Result result = Result::Failed;
    {
        const BusyScope busy(context_.busyIndicator());
        try {
            result = copyAll();
        } catch (...) {
            result = Result::Failed;
        }
    }
    // Every file is closed and the code frame hidden before the user is told.
    Messages& messages = context_.messages();
    switch (result) {
        case Result::Merged:
            break;
        case Result::NothingToMerge:
            messages.show(QStringLiteral("Nincs átemelhető tétel!"), kTitle,
                          Msg::Icon::Exclamation);
            break;
        case Result::TargetInUse:
            messages.show(QStringLiteral("Az adatbázis egyesítés nem indítható, mert a központi "
                                         "adatbázist egy másik program is használja!\nA művelet "
                                         "megkezdése előtt mindenki lépjen ki a programból!"),
                          kTitle, Msg::Icon::Exclamation);
            break;
        case Result::Failed:
            messages.show(QStringLiteral("Az adatfeldolgozás nem sikerült!"), kTitle,
                          Msg::Icon::Exclamation);
            break;
    }
    return result;
}

DataMerge::Result DataMerge::copyAll() {
    const ProgramPaths& paths = context_.paths();
    Database blokOld = openDataFile(context_, paths.blokOldDb());
    Database lapokOld = openDataFile(context_, paths.lapokOldDb());
    Recordset companies =
        lapokOld.openRecordset(QStringLiteral("SELECT * FROM CEGEK ORDER BY CEGKOD;"));
    if (companies.recordCount() == 0) return Result::NothingToMerge;

    std::optional<Database> target;
    try {
        // Held alone for the whole run: codes are taken from what the tables
        // hold, which is only sound while no other copy adds rows.
        target.emplace(openDataFile(context_, paths.lapokDb(), Database::OpenMode::Exclusive));
        target->attach(paths.blokkodDb(), context_.settings().databasePassword, kIndexFile,
                       Database::OpenMode::Exclusive);
    } catch (const DbError&) {
        target.reset();
        if (DataFileLock::heldByRunningCopy(paths.lapokDb()) ||
            DataFileLock::heldByRunningCopy(paths.blokkodDb()))
            return Result::TargetInUse;
        throw;
    }

    const ProgressShown shown(progress_);
    CompanyCopy copy(lapokOld, blokOld, *target, progress_);
    for (companies.moveFirst(); !companies.eof(); companies.moveNext()) {
        Transaction transaction(*target);
        copy.copy(companies);
        transaction.commit();
    }
    alignKeyTable(*target);
    return Result::Merged;
}
