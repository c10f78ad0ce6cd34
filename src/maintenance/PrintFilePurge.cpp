/*
 * Empties both print tables in one transaction on the exclusively opened lapokDb file, showing the
 * busy indicator meanwhile. Any std::exception is reported with the engine's reason and gives
 * false; otherwise a success message is shown and the result is true.
 */
#include "maintenance/PrintFilePurge.h"

#include "core/AppContext.h"
#include "store/OpenDataFile.h"

bool PurgePrintFile(AppContext& context) {
    try {
        const BusyScope busy(context.busyIndicator());
        Database db =
            openDataFile(context, context.paths().lapokDb(), Database::OpenMode::Exclusive);
        Transaction transaction(db);
        db.execute(QStringLiteral("DELETE FROM VA8_9;"));
        db.execute(QStringLiteral("DELETE FROM PRMELLMEGJ;"));
        transaction.commit();
    } catch (const std::exception& e) {
        context.messages().error(
            QStringLiteral("A <<VA8_9>> nyomtató file kiürítése nem sikerült!") +
                EngineReasonLine(QString::fromUtf8(e.what())),
            Messages::warningTitle());
        return false;
    }
    context.messages().show(QStringLiteral("A nyomtató file leürítése sikerült!"),
                            QStringLiteral("Művelet befejeződött!"), Msg::Icon::None);
    return true;
}
