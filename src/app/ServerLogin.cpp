/*
 * Checks that a register on a database server can be reached and used, asking for the role's
 * password while the server refuses it. SignInToServer first turns away an address that holds a
 * password. It then loops: each pass opens the register's data files under a busy sign, and a
 * DbError decides the next step. A refused password with a question object asks again and stores
 * the answer in context.serverPassword for the next pass; any other failure clears that password
 * and shows a message.
 */
#include "app/ServerLogin.h"

#include "app/ServerAddress.h"
#include "core/AppContext.h"
#include "core/BusyIndicator.h"
#include "store/OpenDataFile.h"
#include "store/ServerDataSet.h"

namespace {

// The title shared by every message this file shows.
const QString kTitle = Messages::warningTitle();

// SQLSTATE 28P01 (invalid password) and 28000 (invalid authorization specification) are the
// PostgreSQL codes for a refused login; only these lead to the password question.
bool passwordRefused(const DbError& error) {
    return error.sqlState() == QLatin1String("28P01") || error.sqlState() == QLatin1String("28000");
}

// Both parts open, and the first holds the key table every register has.
bool holdsRegister(AppContext& context, const QString& address) {
    Database lapok = openDataFile(context, ProgramPaths::lapokDbIn(address));
    // A database without KMTKODOK gives false here before the second part is opened.
    if (!lapok.hasTable(QStringLiteral("KMTKODOK"))) return false;
    Database blokkod = openDataFile(context, ProgramPaths::blokkodDbIn(address));
    return true;
}

}  // namespace

bool SignInToServer(AppContext& context, const QString& address, ServerPasswordQuestion* question) {
    // Such an address would be kept in CEGNET.INI and shown in messages; it
    // is not repeated here either.
    if (ServerDataSet::HasPassword(address)) {
        context.messages().error(
            QStringLiteral("Az adatbázis-kiszolgáló címében nem lehet jelszó! A jelszót a "
                           "program belépéskor kérdezi meg, vagy a libpq jelszófájlja (.pgpass) "
                           "adja."),
            kTitle);
        return false;
    }
    // False only for the first question, so the dialog tells the user nothing was refused yet;
    // every later question follows a refusal of the password just typed.
    bool refusedBefore = false;
    for (;;) {
        try {
            bool registerFound = false;
            {
                // The inner block ends the busy sign before any message or question appears, also
                // when holdsRegister throws, because the scope is left before the catch runs.
                const BusyScope busy(context.busyIndicator());
                registerFound = holdsRegister(context, address);
            }
            // A reachable server whose database lacks the register is a final answer: it ends the
            // loop with a message, and no password is asked.
            if (registerFound) return true;
            context.messages().error(
                QStringLiteral("A(z) %1 adatbázisban nincs Örvényes-nyilvántartás!\nKérje meg a "
                               "rendszergazdát, hogy hozza létre (orvenyes-cli init-server), "
                               "vagy adja meg a nyilvántartás adatbázisának címét!")
                    .arg(address),
                kTitle);
            return false;
        } catch (const DbError& error) {
            // Without a question object, a refused password falls through to the general message
            // like any other failure.
            if (question && passwordRefused(error)) {
                const std::optional<QString> typed =
                    question->ask(address, ServerAddress::FromUrl(address).user, refusedBefore);
                if (!typed) {
                    // Giving up clears any password typed earlier in the loop, so a refused one is
                    // not kept in the context.
                    context.serverPassword.clear();
                    return false;
                }
                context.serverPassword = *typed;
                refusedBefore = true;
                // The next pass opens the files again, now with the password just typed.
                continue;
            }
            // Cleared so that a password that reached a server without a usable register is not
            // kept for the run.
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
