/*
 * Checks folders and data files before use and, for a data file, tells why it cannot be used.
 * diagnoseDataFile runs from cheap file-system tests (exists, is a file, folder takes new files,
 * file opens for writing) to the engine's verdict on a separate connection, then to the program's
 * own open with its lock file, and returns the first fault found. tableExists answers a narrower
 * question; when the file cannot be opened it reports through genErrorHandler and answers false.
 */
#include "store/FileChecks.h"

#include "core/AppContext.h"
#include "store/DataFileLock.h"
#include "store/DataFilePassword.h"
#include "store/OpenDataFile.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <exception>

bool folderExists(const QString& path) {
    // A blank or all-space path counts as no folder.
    if (path.trimmed().isEmpty()) return false;
    return QFileInfo(path).isDir();
}

bool fileExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo(path).isFile();
}

bool isDataFile(const QString& path) {
    // The sixteen bytes every SQLite 3 file begins with, closing zero included; a file that is
    // shorter or cannot be opened gives false.
    static const QByteArray kHeader("SQLite format 3\0", 16);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(kHeader.size()) == kHeader;
}

bool tableExists(const AppContext& context, const QString& tableName, const QString& dataFilePath) {
    QString failure;
    try {
        Database db = openDataFile(context, dataFilePath);
        const QStringList tables = db.tableNames();
        for (const QString& table : tables) {
            // Names beginning "MSys" in any case never match, so such a table is never reported as
            // present.
            if (table.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)) continue;
            if (table.compare(tableName, Qt::CaseInsensitive) == 0) return true;
        }
        return false;
    } catch (const DbError& e) {
        failure = e.text();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    context.supportLib().genErrorHandler(QStringLiteral(" (") +
                                             QDir::toNativeSeparators(dataFilePath) +
                                             QStringLiteral(") adatbázis nem elérhető!"),
                                         failure, context.paths().errorLogFile());
    return false;
}

QString pathSeparatorOf(const QString& folderPath, const QString& programFolder) {
    const auto isSeparator = [](QChar c) { return c == u'/' || c == u'\\'; };
    // Trailing separators of programFolder are skipped first. Example: "C:\PROG\" trims to
    // "C:\PROG", whose last separator is '\'; folderPath "D:\ADAT" contains it and gets "\", while
    // "D:/ADAT" gets an empty string, as does a programFolder without any separator.
    qsizetype end = programFolder.size();
    while (end > 0 && isSeparator(programFolder.at(end - 1))) --end;
    for (qsizetype i = end - 1; i >= 0; --i) {
        const QChar c = programFolder.at(i);
        if (!isSeparator(c)) continue;
        return folderPath.lastIndexOf(c) >= 0 ? QString(c) : QString();
    }
    return {};
}

bool folderTakesNewFiles(const QString& folder) {
    if (!folderExists(folder)) return false;
    // The probe makes a real file with a unique name and removes it when it goes out of scope, so
    // success proves the folder accepts new files, not just that it exists.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("IRASPROBA_XXXXXX.tmp")));
    return probe.open();
}

namespace {

// A colleague's copy may be writing the file at that moment; the check waits
// for it as every open of the program does.
constexpr int kBusyTimeoutMs = 15000;

// The engine's verdict on the content, read on a connection of its own and
// without the lock file: the engine's codes tell a file that is no database
// from one it cannot read, which the program's own open no longer does.
DataFileDiagnosis engineVerdict(const QString& path, const QString& password,
                                const QString& requiredTable) {
    try {
        // Without the create flag a missing file fails here instead of being made empty.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE, kBusyTimeoutMs);
        SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        // With no required table, any file that lists its tables passes this step.
        bool found = requiredTable.isEmpty();
        while (tables.executeStep())
            if (QString::fromUtf8(tables.getColumn(0).getText())
                    .compare(requiredTable, Qt::CaseInsensitive) == 0)
                found = true;
        // Checked before the password: a database of another program carries an
        // id of its own in the place of the password's digest.
        if (!found) return {DataFileFault::NotADataFile, {}};
        DataFilePassword::verify(db, password);
        return {};
    } catch (const DbError&) {
        // DataFilePassword::verify is the only call here taken to throw DbError, so that is read
        // as a wrong password.
        return {DataFileFault::WrongPassword, {}};
    } catch (const SQLite::Exception& e) {
        // The low byte of an extended result code is the primary code that NOTADB and CORRUPT are
        // compared with.
        const int code = e.getErrorCode() & 0xff;
        const DataFileFault fault = code == SQLITE_NOTADB || code == SQLITE_CORRUPT
                                        ? DataFileFault::NotADataFile
                                        : DataFileFault::Unreadable;
        return {fault, QString::fromUtf8(e.what())};
    } catch (const std::exception& e) {
        return {DataFileFault::Unreadable, QString::fromLocal8Bit(e.what())};
    }
}

}  // namespace

DataFileDiagnosis diagnoseDataFile(const AppContext& context, const QString& path,
                                   Database::OpenMode mode, const QString& requiredTable) {
    const QFileInfo info(path);
    if (!info.exists())
        return {folderExists(info.path()) ? DataFileFault::Missing : DataFileFault::FolderMissing,
                {}};
    if (!info.isFile()) return {DataFileFault::NotAFile, {}};
    if (!folderTakesNewFiles(info.path())) return {DataFileFault::FolderNotWritable, {}};
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite)) {
            // The failed read-write attempt's error is cleared so the read-only retry starts
            // clean; success then means only writing is refused.
            file.unsetError();
            if (file.open(QIODevice::ReadOnly)) return {DataFileFault::FileNotWritable, {}};
            return {DataFileFault::Unreadable, {}};
        }
    }
    const DataFileDiagnosis verdict =
        engineVerdict(path, context.settings().databasePassword, requiredTable);
    if (verdict.fault != DataFileFault::None) return verdict;
    try {
        // Opened only as a test: db closes at once and lets the lock go. A failure while another
        // running copy holds the lock is reported as InUse.
        const Database db = openDataFile(context, path, mode);
    } catch (const DbError& e) {
        if (DataFileLock::heldByRunningCopy(path)) return {DataFileFault::InUse, {}};
        return {DataFileFault::Unreadable, e.text()};
    } catch (const std::exception& e) {
        return {DataFileFault::Unreadable, QString::fromLocal8Bit(e.what())};
    }
    return {};
}
