#include "items/ItemRenumber.h"

#include "core/AppContext.h"
#include "items/ItemStore.h"
#include "items/ItemValues.h"
#include "store/Database.h"
#include "store/OpenDataFile.h"

QString VA8_9Renumber(AppContext& context, const ItemTarget& target, const QString& start,
                      int listedItems, const ItemProgress& progressDisplay) {
    if (listedItems == 1)
        return QStringLiteral(
            "1 db. tétel sorszámának átírására használja a [Módosít] nyomógombot!");
    if (listedItems < 1) return {};
    const qint64 first = std::max<qint64>(1, NumericValue(start));

    QString failure;
    try {
        Database lapok = openDataFile(context, context.paths().lapokDb());
        Database blokkod = openDataFile(context, context.paths().blokkodDb());
        const QString table = target.table();
        // Without its index table the walk would renumber the first item and
        // then fail on its index row: nothing is touched instead.
        if (!HasIndexTable(blokkod, table))
            return QStringLiteral("Hiányzik az %1 adattábla!!!").arg(target.indexTableName);
        Recordset items = lapok.openRecordset(
            QStringLiteral("SELECT BK9_01P2, LAPTETKOD FROM VA8_9Data WHERE DOKKOD = ? AND "
                           "TETTIPKOD = 9 AND TOROLT = FALSE ORDER BY BK9_01T, BK9_01S01;"),
            {target.dokKod});
        if (items.recordCount() > 0) {
            const ProgressRun progress(progressDisplay, items.recordCount() + 1);
            const QString indexRow = QStringLiteral("SELECT * FROM ") + table +
                                     QStringLiteral(
                                         " WHERE LAPTETKOD = ? AND TIPUSKOD = 'VA8_9' "
                                         "AND TOROLT = FALSE;");
            int k = 0;
            for (items.moveFirst(); !items.eof(); items.moveNext(), ++k) {
                const qint64 number = first + k;
                const std::optional<QVariant> old = items.field(QStringLiteral("BK9_01P2"));
                failure = QStringLiteral(
                              "A(z) [%1 -> %2] sorszámú tétel átsorszámozása nem sikerült, a "
                              "folyamat megszakadt!")
                              .arg(old ? old->toString().trimmed() : QString())
                              .arg(number);
                items.edit();
                items.setField(QStringLiteral("BK9_01P2"), number);
                items.update();
                Recordset index =
                    blokkod.openRecordset(indexRow, {items.number(QStringLiteral("LAPTETKOD"))});
                if (index.recordCount() > 0) {
                    index.moveFirst();
                    index.edit();
                    index.setField(QStringLiteral("BK_P2"), number);
                    index.update();
                }
                progress.setValue(k + 1);
            }
        }
        return QStringLiteral("A művelet végrehajtása sikerült!");
    } catch (const DbError&) {
        return failure;
    }
}
