#include "app/ServerLogin.h"

#include "app/ServerAddress.h"
#include "core/AppContext.h"
#include "core/BusyIndicator.h"
#include "store/OpenDataFile.h"

namespace {

const QString kTitle = QStringLiteral("Figyelem");

bool passwordRefused(const DbError& error) {
    return error.sqlState() == QLatin1String("28P01") || error.sqlState() == QLatin1String("28000");
}

// Both parts open, and the first holds the key table every register has.
bool holdsRegister(AppContext& context, const QString& address) {
    Database lapok = openDataFile(context, ProgramPaths::lapokDbIn(address));
    if (!lapok.hasTable(QStringLiteral("KMTKODOK"))) return false;
    Database blokkod = openDataFile(context, ProgramPaths::blokkodDbIn(address));
    return true;
}

}  // namespace

bool SignInToServer(AppContext& context, const QString& address, ServerPasswordQuestion* question) {
    bool refusedBefore = false;
    for (;;) {
        try {
            bool registerFound = false;
            {
                const BusyScope busy(context.busyIndicator());
                registerFound = holdsRegister(context, address);
            }
            if (registerFound) return true;
            context.messages().error(
                QStringLiteral("A(z) %1 adatbázisban nincs Örvényes-nyilvántartás!\nKérje meg a "
                               "rendszergazdát, hogy hozza létre (orvenyes-cli init-server), "
                               "vagy adja meg a nyilvántartás adatbázisának címét!")
                    .arg(address),
                kTitle);
            return false;
        } catch (const DbError& error) {
            if (question && passwordRefused(error)) {
                const std::optional<QString> typed =
                    question->ask(address, ServerAddress::FromUrl(address).user, refusedBefore);
                if (!typed) {
                    context.serverPassword.clear();
                    return false;
                }
                context.serverPassword = *typed;
                refusedBefore = true;
                continue;
            }
            context.serverPassword.clear();
            context.messages().error(
                QStringLiteral("A(z) %1 adatbázis-kiszolgálón levő nyilvántartás nem "
                               "használható!")
                        .arg(address) +
                    EngineReasonLine(error.text()),
                kTitle);
            return false;
        }
    }
}
