#include "store/ServerDataSet.h"

#include "core/ProgramPaths.h"

#include <QUrl>

namespace ServerDataSet {

bool IsServerPath(const QString& path) {
    return ProgramPaths::IsServerAddress(path);
}

QString SchemaOfFile(const QString& fileName) {
    if (fileName.compare(QLatin1String("LAPOK.MDB"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("lapok");
    if (fileName.compare(QLatin1String("BLOKKOD.MDB"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("blokkod");
    return {};
}

Part PartOf(const QString& path) {
    // The file name follows the URL after its last separator; a URL's own
    // path (the database name) is followed by its query, if any, so a
    // separator after the host part that leads to a ".MDB" name is the file's.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString last = path.mid(separator + 1);
    const qsizetype hostStart = path.indexOf(QLatin1String("://")) + 3;
    if (separator > hostStart && last.endsWith(QLatin1String(".MDB"), Qt::CaseInsensitive))
        return {path.left(separator), SchemaOfFile(last)};
    return {path, QStringLiteral("lapok")};
}

bool HasPassword(const QString& url) {
    const QUrl parsed(url);
    if (!parsed.password().isEmpty()) return true;
    const QString query = parsed.query();
    for (const QString& item : query.split(u'&'))
        if (item.section(u'=', 0, 0)
                .trimmed()
                .compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace ServerDataSet
