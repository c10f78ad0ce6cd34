#include "items/ItemRenumber.h"

#include "core/AppContext.h"
#include "items/ItemFiles.h"
#include "items/ItemValues.h"
#include "store/Database.h"

QString VA8_9Renumber(AppContext& context, const ItemTarget& target, const QString& start,
                      int listedItems, const ItemProgress& progressDisplay) {
    if (listedItems == 1)
        return QStringLiteral(
            "1 db. tétel sorszámának átírására használja a [Módosít] nyomógombot!");
    if (listedItems < 1) return {};
    const qint64 first = std::max<qint64>(1, NumericValue(start));

    // Before the first row and at the commit no row is at hand.
    const QString walkFailed = QStringLiteral("A tételek átsorszámozása nem sikerült!");
    QString failure = walkFailed;
    try {
        Database files = OpenItemFiles(context);
        ItemIndexRows index(files, target.table());
        // Without its index table every index row would be missing: nothing
        // is touched instead.
        if (!index.exist())
            return QStringLiteral("Hiányzik az %1 adattábla!!!").arg(target.indexTableName);
        Recordset items = files.openRecordset(
            QStringLiteral("SELECT BK9_01P2, LAPTETKOD FROM VA8_9Data WHERE DOKKOD = ? AND "
                           "TETTIPKOD = 9 AND TOROLT = FALSE ORDER BY BK9_01T, BK9_01S01;"),
            {target.dokKod});
        if (items.recordCount() > 0) {
            const ProgressRun progress(progressDisplay, items.recordCount() + 1);
            // One transaction over both files: a walk that fails leaves every
            // item and index row with its old number, never half the list
            // renumbered.
            Transaction transaction(files);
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
                // A missing index row is no failure: the item keeps its new number.
                index.setSerial(items.number(QStringLiteral("LAPTETKOD")), number);
                progress.setValue(k + 1);
            }
            failure = walkFailed;
            transaction.commit();
        }
        return QStringLiteral("A művelet végrehajtása sikerült!");
    } catch (const DbError& error) {
        return ItemWriteFailureText(failure, error);
    }
}
