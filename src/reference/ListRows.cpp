#include "reference/ListRows.h"

#include "core/AppContext.h"
#include "reference/ListSource.h"
#include "store/OpenDataFile.h"

#include <QFileInfo>

std::shared_ptr<const ListRowTexts> ReadListRows(AppContext& context, const ListRowSource& source) {
    if (!QFileInfo(source.dataFile).isFile()) return nullptr;
    QStringList wanted;
    for (const QString& field : source.fields)
        if (!field.isEmpty()) wanted << field;
    try {
        const BusyScope busy(context.busyIndicator());
        Database db = openDataFile(context, source.dataFile);
        return std::make_shared<const ListRowTexts>(
            ListSource::readRows(db, source.sql.isEmpty() ? source.table : source.sql, wanted));
    } catch (const DbError& e) {
        context.messages().error(
            QStringLiteral("A lista betöltése nem sikerült (%1)!\n%2").arg(source.table, e.text()),
            QStringLiteral("Figyelem"), true);
        return nullptr;
    }
}
