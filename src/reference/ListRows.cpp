#include "reference/ListRows.h"

#include "core/AppContext.h"
#include "reference/ListSource.h"
#include "store/OpenDataFile.h"

#include <QFileInfo>

std::optional<std::vector<QStringList>> ReadListRows(AppContext& context, const QString& dataFile,
                                                     const QString& table,
                                                     const QStringList& fields,
                                                     const QString& sql) {
    if (!QFileInfo(dataFile).isFile()) return std::nullopt;
    QStringList wanted;
    for (const QString& field : fields)
        if (!field.isEmpty()) wanted << field;
    try {
        const BusyScope busy(context.busyIndicator());
        Database db = openDataFile(context, dataFile);
        return ListSource::readRows(db, sql.isEmpty() ? table : sql, wanted);
    } catch (const DbError& e) {
        context.messages().error(
            QStringLiteral("A lista betöltése nem sikerült (%1)!\n%2").arg(table, e.text()),
            QStringLiteral("Figyelem"), true);
        return std::nullopt;
    }
}
