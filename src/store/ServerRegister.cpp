/*
 * Creates a register on a server from the two delivered data files: it opens both files, connects,
 * begins one transaction, and refuses a database that already holds anything. It then runs the jet
 * setup statements, copies each file into its own schema, and commits. Every statement up to
 * COMMIT runs in that single transaction, so a DbError thrown midway leaves nothing committed.
 * Inside copyPart the order is schema, search path, tables, rows, then indexes; the search path
 * set there is what places the unqualified names.
 */
#include "store/ServerRegister.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "store/Query.h"
#include "store/ServerConnection.h"
#include "store/ServerDataSet.h"
#include "store/ServerDialect.h"
#include "store/ServerFunctions.h"

#include <QStringList>

namespace ServerRegister {
namespace {

// Anything of the database's own beyond the empty "public" schema.
bool holdsData(ServerConnection& server) {
    // One row, one column: the count of non-system schemas other than public and
    // information_schema, plus every relation in public.
    const auto found = server.run(QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_namespace WHERE nspname NOT IN ('public', "
        "'information_schema') AND nspname !~ '^pg_') + (SELECT count(*) FROM pg_class c JOIN "
        "pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public')"));
    // The count is read as the server's text, so anything but "0" means the database already holds
    // something.
    return found->text(0, 0) != QLatin1String("0");
}

// The tables of a delivered file with their rows, then its indexes, each
// statement as the file keeps it and in the server's words.
void copyPart(ServerConnection& server, Database& source, const QString& schema) {
    // The schema name goes into the statement as it is; the only callers pass "lapok" or
    // "blokkod".
    server.runPlain(QStringLiteral("CREATE SCHEMA %1").arg(schema));
    // SET LOCAL lasts to the transaction's end, so the translated CREATE TABLE and INSERT
    // statements land in this schema, with jet after it for the functions and collation; the next
    // copyPart call replaces it.
    server.runPlain(QStringLiteral("SET LOCAL search_path TO %1, jet").arg(schema));
    const QStringList tables = source.tableNames();
    QStringList indexes;
    {
        // The engine's own indexes (of a primary key) have no statement.
        Query made(source, QStringLiteral("SELECT type, tbl_name, sql FROM sqlite_master WHERE "
                                          "sql IS NOT NULL ORDER BY type DESC, rowid"));
        // ORDER BY type DESC puts tables before indexes; index statements are only gathered here
        // and run after the rows are in.
        while (made.next()) {
            // An entry whose table is not among tableNames() is skipped.
            if (!tables.contains(made.text(1))) continue;
            if (made.text(0) == QLatin1String("index")) {
                indexes << made.text(2);
                continue;
            }
            server.run(ServerDialect::ToPostgres(made.text(2)));
        }
    }
    for (const QString& table : tables) {
        Query rows(source, u'[' + table + u']');
        QStringList columns;
        QStringList marks;
        for (int c = 0; c < rows.columnCount(); ++c) {
            columns << u'[' + rows.columnName(c) + u']';
            marks << QStringLiteral("?");
        }
        // One INSERT per table, built once in Jet words with one "?" per column and then
        // translated: columns A and B give INSERT INTO [T] ([A],[B]) VALUES (?,?), which
        // ToPostgres numbers $1, $2.
        const QString insert =
            ServerDialect::ToPostgres(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                          .arg(table, columns.join(u','), marks.join(u',')));
        while (rows.next()) {
            QVariantList values;
            for (int c = 0; c < rows.columnCount(); ++c) values << rows.value(c);
            // One statement per row, the values bound in the table's column order.
            server.run(insert, values);
        }
    }
    for (const QString& index : indexes) server.run(ServerDialect::ToPostgres(index));
}

}  // namespace

Result Create(const QString& url, const QString& lapokFile, const QString& blokkodFile,
              const QString& password) {
    if (!ServerDataSet::IsServerPath(url))
        throw DbError(QStringLiteral("Ez nem adatbázis-kiszolgáló címe: %1").arg(url));
    // A password in the address would end up in scripts and settings in clear text.
    if (ServerDataSet::HasPassword(url))
        throw DbError(
            QStringLiteral("Az adatbázis-kiszolgáló címében nem lehet jelszó. A jelszót a libpq "
                           "jelszófájlja (.pgpass) vagy szolgáltatásfájlja adja."));
    // Both source files are opened before connecting, so a bad file or password fails before the
    // server is touched.
    Database lapok(lapokFile, password);
    Database blokkod(blokkodFile, password);
    // The URL serves as its own shown name, and no password is passed, so libpq looks for one in
    // its own files.
    ServerConnection server(url, url);
    server.runPlain(QStringLiteral("BEGIN"));
    // ROLLBACK ends the still-empty transaction before NotEmpty is returned; nothing has been
    // written.
    if (holdsData(server)) {
        server.runPlain(QStringLiteral("ROLLBACK"));
        return Result::NotEmpty;
    }
    for (const QString& statement : ServerFunctions::CreateStatements()) server.runPlain(statement);
    copyPart(server, lapok, QStringLiteral("lapok"));
    copyPart(server, blokkod, QStringLiteral("blokkod"));
    // run, not runPlain, so the command tag can be read: a server that answers COMMIT with the tag
    // ROLLBACK has discarded the work, and that case becomes a DbError.
    const auto done = server.run(QStringLiteral("COMMIT"));
    if (done->commandTag() != QLatin1String("COMMIT"))
        throw DbError(
            QStringLiteral("A nyilvántartás nem jött létre: a kiszolgáló visszavonta. (%1)")
                .arg(url));
    return Result::Created;
}

}  // namespace ServerRegister
