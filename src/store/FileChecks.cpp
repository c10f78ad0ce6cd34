#include "store/FileChecks.h"

#include "core/AppContext.h"
#include "store/OpenDataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

bool folderExists(const QString& path) {
    if (path.trimmed().isEmpty()) return false;
    return QFileInfo(path).isDir();
}

bool fileExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo(path).isFile();
}

bool isDataFile(const QString& path) {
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
    qsizetype end = programFolder.size();
    while (end > 0 && isSeparator(programFolder.at(end - 1))) --end;
    for (qsizetype i = end - 1; i >= 0; --i) {
        const QChar c = programFolder.at(i);
        if (!isSeparator(c)) continue;
        return folderPath.lastIndexOf(c) >= 0 ? QString(c) : QString();
    }
    return {};
}
