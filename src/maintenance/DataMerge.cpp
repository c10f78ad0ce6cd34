#include "maintenance/DataMerge.h"

#include "core/AppContext.h"
#include "items/ItemTables.h"
#include "maintenance/DataFileKind.h"
#include "maintenance/MergeProgress.h"
#include "maintenance/MergeRowCopy.h"
#include "register/CompanyIndex.h"
#include "store/DataFileLock.h"
#include "store/KeyAllocation.h"
#include "store/OpenDataFile.h"
#include "store/Query.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

const QString kTitle = QStringLiteral("FIGYELEM !");
const QString kDoneTitle = QStringLiteral("Adatbázis egyesítés");
// The register's record of the older data sets merged into it, by a
// fingerprint of their files' contents.
const QString kMergedTable = QStringLiteral("EGYESITESEK");
// The data folder's BLOKKOD.MDB, attached to the connection of its LAPOK.MDB
// so that one transaction covers a company's rows in both files.
const QString kIndexFile = QStringLiteral("BLOK");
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
    const DataMerge::Counts& counts() const { return counts_; }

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
    DataMerge::Counts counts_;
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
    ++counts_.companies;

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
        ++counts_.submissions;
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
        if (sheetType == TeaorSheetType()) {
            // The items of the TEÁOR sheet belong to the submission, not to a
            // sheet row: a second row of the type names the same items again.
            if (itemSheetCopied) continue;
            itemSheetCopied = true;
            table = ItemTable();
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
            {submission.code, sheetType, sheetType == TeaorSheetType() ? 0 : lastItem});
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
        ++counts_.items;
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

// The key rows hand out codes above everything present, and no row stays
// marked: nobody else holds the file. Run inside the merge's transaction, so
// the rows and their keys land together.
void alignKeyRows(Database& target) {
    Recordset keys =
        target.openRecordset(QStringLiteral("SELECT * FROM KMTKODOK WHERE TABLENAME <> 'BELEP';"));
    const QStringList tables = target.tableNames();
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
}

// A digest of both files' bytes: the same older data set under any name.
// Empty when a file cannot be read.
QString fingerprintOf(const MergeSource& source) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& path : {source.lapok, source.blok}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return {};
        hash.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(hash.result().toHex());
}

void ensureMergedTable(Database& target) {
    if (target.hasTable(kMergedTable)) return;
    target.execute(QStringLiteral("CREATE TABLE %1 (LENYOMAT TEXT (64) NOT NULL PRIMARY KEY, "
                                  "FORRAS TEXT (255), IDOPONT TEXT (19), CEGEK LONG, "
                                  "DOKUMENTUMOK LONG, TETELEK LONG);")
                       .arg(kMergedTable));
}

// When this older data set was merged before, as the record shows; empty when it was not.
QString mergedBefore(Database& target, const QString& fingerprint) {
    if (!target.hasTable(kMergedTable)) return {};
    Query found(target,
                QStringLiteral("SELECT IDOPONT FROM %1 WHERE LENYOMAT = ?;").arg(kMergedTable),
                {fingerprint});
    if (!found.next()) return {};
    const QString when = found.text(0);
    return when.isEmpty() ? QStringLiteral("?") : when;
}

// A free name beside path for its merged file: LapokOld_egyesitve_2026-12-13.Mdb,
// with a number added when that is taken.
QString mergedName(const QString& path, const QDate& day) {
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + QStringLiteral("_egyesitve_") +
                         day.toString(QStringLiteral("yyyy-MM-dd"));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString candidate = info.dir().filePath(stem + suffix);
    for (int number = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++number)
        candidate = info.dir().filePath(stem + u'_' + QString::number(number) + suffix);
    return candidate;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

DataMerge::DataMerge(AppContext& context, MergeProgress& progress)
    : DataMerge(context, progress, {context.paths().lapokOldDb(), context.paths().blokOldDb()},
                Mode::Window) {}

DataMerge::DataMerge(AppContext& context, MergeProgress& progress, MergeSource source, Mode mode)
    : context_(context), progress_(progress), source_(std::move(source)), mode_(mode) {}

DataMerge::Result DataMerge::run() {
    counts_ = {};
    renamedTo_.clear();
    Result result = Result::Failed;
    {
        const BusyScope busy(context_.busyIndicator());
        try {
            result = checkSource();
            if (result == Result::Merged) result = merge();
        } catch (...) {
            result = Result::Failed;
        }
    }
    // Every file is closed and the code frame hidden before the user is told.
    Messages& messages = context_.messages();
    switch (result) {
        case Result::Merged:
            if (mode_ == Mode::Window) renameSource();
            reportMerged();
            break;
        case Result::Declined:
        case Result::SourceUnusable:  // reported where it was found
            break;
        case Result::NothingToMerge:
            messages.show(QStringLiteral("Nincs átemelhető tétel!"), kTitle,
                          Msg::Icon::Exclamation);
            break;
        case Result::AlreadyMerged:
            messages.show(QStringLiteral("A(z) [%1] régi adatállományt a program %2-kor már "
                                         "egyesítette ezzel az adatbázissal, ezért még egyszer "
                                         "nem egyesíthető: minden cége kétszer szerepelne.")
                              .arg(native(source_.lapok), mergedBefore_),
                          kTitle, Msg::Icon::Exclamation);
            break;
        case Result::TargetInUse:
            messages.show(QStringLiteral("Az adatbázis egyesítés nem indítható, mert a központi "
                                         "adatbázist egy másik program is használja!\nA művelet "
                                         "megkezdése előtt mindenki lépjen ki a programból!"),
                          kTitle, Msg::Icon::Exclamation);
            break;
        case Result::Failed:
            messages.show(QStringLiteral("Az adatfeldolgozás nem sikerült!\nAz egyesítés "
                                         "elmaradt, az adatbázis nem változott."),
                          kTitle, Msg::Icon::Exclamation);
            break;
    }
    return result;
}

// Each file of the older data set must be there and be a sound data file of its
// kind; the message names the file and where the window's merge expects it.
DataMerge::Result DataMerge::checkSource() {
    struct SourceFile {
        QString path;
        DataFileKind kind;
    };
    const QString where =
        mode_ == Mode::Window
            ? QStringLiteral(
                  "Az egyesítendő régi adatállomány két fájlját (LapokOld.Mdb és "
                  "BlokOld.Mdb) a program Local könyvtárába (%1) kell tenni.")
                  .arg(native(context_.paths().localFolder()))
            : QStringLiteral(
                  "A régi adatkönyvtárban (%1) a LAPOK.MDB és a BLOKKOD.MDB fájlnak "
                  "kell lennie.")
                  .arg(native(QFileInfo(source_.lapok).absolutePath()));
    for (const SourceFile& file : {SourceFile{source_.lapok, DataFileKind::Register},
                                   SourceFile{source_.blok, DataFileKind::Blocks}}) {
        const QFileInfo info(file.path);
        QString problem;
        if (!info.exists())
            problem = QStringLiteral("A(z) [%1] fájl hiányzik.");
        else if (!info.isFile())
            problem = QStringLiteral("A(z) [%1] nem közönséges fájl.");
        else if (!IsSoundDataFile(context_, file.path, file.kind))
            problem = QStringLiteral("A(z) [%1] fájl sérült, vagy nem a program %2 fájlja.")
                          .arg(QStringLiteral("%1"), file.kind == DataFileKind::Register
                                                         ? QStringLiteral("LAPOK.MDB")
                                                         : QStringLiteral("BLOKKOD.MDB"));
        if (problem.isEmpty()) continue;
        context_.messages().show(problem.arg(native(file.path)) + u'\n' + where +
                                     QStringLiteral("\nAz egyesítés elmaradt, az adatbázis nem "
                                                    "változott."),
                                 kTitle, Msg::Icon::Exclamation);
        return Result::SourceUnusable;
    }
    fingerprint_ = fingerprintOf(source_);
    return fingerprint_.isEmpty() ? Result::Failed : Result::Merged;
}

DataMerge::Result DataMerge::merge() {
    const ProgramPaths& paths = context_.paths();
    Database blokOld = openDataFile(context_, source_.blok);
    Database lapokOld = openDataFile(context_, source_.lapok);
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
    mergedBefore_ = mergedBefore(*target, fingerprint_);
    if (!mergedBefore_.isEmpty()) return Result::AlreadyMerged;

    if (mode_ == Mode::Window) {
        Query submissions(lapokOld,
                          QStringLiteral("SELECT COUNT(*) FROM DOKUMENTUM WHERE TOROLT = FALSE AND "
                                         "CEGKOD IN (SELECT CEGKOD FROM CEGEK);"));
        const qint64 submissionCount = submissions.next() ? submissions.number(0) : 0;
        if (!context_.messages().askYesNo(
                QStringLiteral("A(z) [%1] régi adatállományból %2 cég, %3 beadvány kerül át az "
                               "adatbázisba (%4).\nA művelet alatt más nem dolgozhat a "
                               "programmal. Kezdhetem az egyesítést?")
                    .arg(native(source_.lapok))
                    .arg(companies.recordCount())
                    .arg(submissionCount)
                    .arg(native(paths.dataFolder())),
                kDoneTitle, Msg::Answer::No))
            return Result::Declined;
    }

    const ProgressShown shown(progress_);
    CompanyCopy copy(lapokOld, blokOld, *target, progress_);
    Transaction transaction(*target);
    for (companies.moveFirst(); !companies.eof(); companies.moveNext()) copy.copy(companies);
    alignKeyRows(*target);
    ensureMergedTable(*target);
    counts_ = copy.counts();
    target->execute(QStringLiteral("INSERT INTO %1 (LENYOMAT, FORRAS, IDOPONT, CEGEK, "
                                   "DOKUMENTUMOK, TETELEK) VALUES (?, ?, ?, ?, ?, ?);")
                        .arg(kMergedTable),
                    {fingerprint_, native(source_.lapok),
                     QDateTime(context_.clock().today(), QTime::currentTime())
                         .toString(QStringLiteral("yyyy.MM.dd HH:mm")),
                     counts_.companies, counts_.submissions, counts_.items});
    transaction.commit();
    return Result::Merged;
}

void DataMerge::renameSource() {
    const QDate today = context_.clock().today();
    for (const QString& path : {source_.lapok, source_.blok}) {
        const QString renamed = mergedName(path, today);
        if (QFile::rename(path, renamed)) renamedTo_ << renamed;
    }
}

void DataMerge::reportMerged() {
    QString text = QStringLiteral(
                       "Az adatbázis egyesítés sikerült: %1 cég, %2 beadvány és %3 "
                       "tétel került át.")
                       .arg(counts_.companies)
                       .arg(counts_.submissions)
                       .arg(counts_.items);
    if (mode_ == Mode::Window) {
        if (renamedTo_.size() == 2)
            text += QStringLiteral(
                        "\nA régi adatállomány fájljait átneveztem (%1, %2), hogy ne "
                        "lehessen még egyszer egyesíteni.")
                        .arg(QFileInfo(renamedTo_.at(0)).fileName(),
                             QFileInfo(renamedTo_.at(1)).fileName());
        else
            text += QStringLiteral(
                "\nA régi adatállomány fájljait nem sikerült átnevezni; a "
                "program megjegyezte őket, így még egyszer nem egyesíti.");
    }
    context_.messages().show(text, kDoneTitle, Msg::Icon::Information);
}
