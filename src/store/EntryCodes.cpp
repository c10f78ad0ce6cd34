#include "store/EntryCodes.h"

#include "core/AppContext.h"
#include "core/BusyIndicator.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/OpenDataFile.h"
#include "store/RunningCopyMark.h"
#include "store/ServerDataSet.h"

#include <QDir>
#include <optional>

EntryCodes::Result EntryCodes::run() {
    try {
        Database kmt =
            openDataFile(context_, context_.paths().kmtDb(), Database::OpenMode::Exclusive);
        if (!kmt.hasTable(QStringLiteral("BELEP")))
            kmt.execute(QStringLiteral("CREATE TABLE BELEP (BELEPKOD SHORT);"));
        Recordset belep = kmt.openRecordset(QStringLiteral("SELECT * FROM BELEP;"));
        int previous = 0;
        if (belep.recordCount() == 0) {
            belep.addNew();
            belep.setField(QStringLiteral("BELEPKOD"), 0);
            belep.update();
            belep.moveToLastModified();
        } else {
            belep.moveLast();
            previous = static_cast<int>(belep.number(QStringLiteral("BELEPKOD")));
        }
        context_.previousEntryCode = previous;

        if (!purgeRunPrintRows(context_.dataFolder())) return Result::PurgeFailed;
        if (!exitCheck(previous, belep)) return Result::ExitCheckFailed;
        context_.entryCode = static_cast<int>(belep.number(QStringLiteral("BELEPKOD")));
        // On a server the code's lock was taken with the code itself.
        std::unique_ptr<RunningCopyMark> mark = keys_.takeEntryMark();
        context_.runningMark =
            mark ? std::move(mark)
                 : RunningCopyMark::take(context_.dataFolder(), context_.entryCode,
                                         context_.serverPassword);
        return Result::Success;
    } catch (...) {
        return Result::KmtDbUnavailable;
    }
}

bool EntryCodes::purgeRunPrintRows(const QString& dataFolder) {
    const BusyScope busy(context_.busyIndicator());
    ProgramPaths paths = context_.paths();
    paths.setDataFolder(dataFolder);
    const QString lapok = paths.lapokDb();
    std::optional<Database> db;
    try {
        db.emplace(openDataFile(context_, lapok));
    } catch (const std::exception& e) {
        // An unreachable file has no tables to purge; the exit check that
        // follows finds it unreachable too and ends the program.
        context_.supportLib().genErrorHandler(
            QStringLiteral(" (%1) adatbázis nem elérhető!").arg(QDir::toNativeSeparators(lapok)),
            QString::fromUtf8(e.what()), context_.paths().errorLogFile());
        return true;
    }
    try {
        // Only the tables the purge empties are asked for: a file lacking one of
        // them would otherwise fail the purge at every login.
        if (!db->hasTable(QStringLiteral("VA8_9")) || !db->hasTable(QStringLiteral("PRMELLMEGJ")))
            return true;
        // On a server a code is free again as soon as its copy ends, so another
        // running copy may hold the previous code now: the rows are its own.
        if (ServerDataSet::IsServerPath(lapok) &&
            RunningCopyMark::holderOn(*db, context_.previousEntryCode) ==
                RunningCopyMark::Holder::Running)
            return true;
        const QString code = QString::number(context_.previousEntryCode);
        db->execute(QStringLiteral("DELETE FROM VA8_9 WHERE BELEPKOD = ") + code + u';');
        db->execute(QStringLiteral("DELETE FROM PRMELLMEGJ WHERE BELEPKOD = ") + code + u';');
        return true;
    } catch (const std::exception& e) {
        db.reset();
        context_.messages().error(
            QStringLiteral("A <<VA8_9>> nyomtató file kiürítése nem sikerült!") +
                EngineReasonLine(QString::fromUtf8(e.what())),
            Messages::warningTitle());
        return false;
    }
}

bool EntryCodes::exitCheck(int previousEntryCode, Recordset& belep) {
    const BusyScope busy(context_.busyIndicator());
    QString reason;
    try {
        const int next = keys_.newEntryCode(previousEntryCode);
        if (next != 0 && (previousEntryCode <= 0 ||
                          keys_.serviceCodes(previousEntryCode, context_.paths().lapokDb()))) {
            belep.edit();
            belep.setField(QStringLiteral("BELEPKOD"), next);
            belep.update();
            belep.moveToLastModified();
            return true;
        }
    } catch (const std::exception& e) {
        // Reported below, as every other failure of the check.
        reason = QString::fromUtf8(e.what());
    }
    if (reason.isEmpty()) reason = keys_.lastFailure();
    context_.messages().error(
        QStringLiteral("A <KILÉPÉS ELLENŐRZÉS> nem sikerült, hívja a programozót!") +
            EngineReasonLine(reason),
        Messages::warningTitle(), true);
    return false;
}
