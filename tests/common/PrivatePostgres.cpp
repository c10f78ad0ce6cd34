/*
 * Runs the tests' own PostgreSQL cluster through its shell script. start() picks a port, starts
 * the script and waits for it to print a ready line, and tries up to three times. adminSql() runs
 * psql as the superuser over the socket in the cluster's folder, and createDatabase() is built on
 * it. url() and adminSql() use port_ as the last attempt left it. PGPASSFILE is set only once the
 * cluster has said it is ready.
 */
#include "common/PrivatePostgres.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>

namespace {

const QString kServerBin = QStringLiteral("/usr/lib/postgresql/15/bin");

// A port nobody listens on now; the cluster takes it a moment later, and a
// start that lost it to another program is tried again on another.
int freePort() {
    QTcpServer probe;
    // Port 0 lets the system choose any free port. The result is 0 when listening fails. The probe
    // stops listening when it goes out of scope, so the port is free again for the cluster.
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

}  // namespace

QString PrivatePostgres::start() {
    if (!folder_.isValid()) return QStringLiteral("nincs ideiglenes mappa");
    QString failure;
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = freePort();
        script_.setProgram(QStringLiteral("/bin/sh"));
        script_.setArguments(
            {QStringLiteral(ORVENYES_SOURCE_DIR "/tests/common/private-postgres.sh"),
             folder_.path(), QString::number(port_),
             QString::number(QCoreApplication::applicationPid())});
        script_.start();
        QElapsedTimer timer;
        timer.start();
        QByteArray said;
        // Waits up to 120 s in 200 ms slices and gathers the output, so a ready line split over
        // two reads is still found. It stops early once the script has exited.
        while (!said.contains("ready\n") && timer.elapsed() < 120000) {
            if (script_.state() == QProcess::NotRunning) break;
            script_.waitForReadyRead(200);
            said += script_.readAllStandardOutput();
        }
        if (said.contains("ready\n")) {
            qputenv("PGPASSFILE", passFile().toUtf8());
            return QString();
        }
        // Only the error output of the last failed attempt is kept.
        failure = QString::fromUtf8(script_.readAllStandardError());
        stop();
        // The script removed the folder on its way out; the next try needs it.
        QDir().mkpath(folder_.path());
    }
    // Used when the script wrote nothing to its error output.
    return failure.isEmpty() ? QStringLiteral("private-postgres.sh nem indult el") : failure;
}

void PrivatePostgres::stop() {
    if (script_.state() == QProcess::NotRunning) return;
    // terminate() comes first so the script can stop the cluster and remove its folder. The kill
    // after 60 s is only the fallback.
    script_.terminate();
    if (!script_.waitForFinished(60000)) {
        script_.kill();
        script_.waitForFinished(5000);
    }
}

QString PrivatePostgres::url(const QString& database) const {
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3?sslmode=disable")
        .arg(role())
        .arg(port_)
        .arg(database);
}

QString PrivatePostgres::adminSql(const QString& database, const QString& sql, bool* ok) const {
    QProcess psql;
    // -X skips the startup file and -q silences notices. -At gives unaligned rows without headers,
    // which produces the "|"-split lines the header describes. ON_ERROR_STOP makes a failing
    // statement end psql with a nonzero code. The -h value is a directory, so psql connects
    // through the socket there.
    psql.start(kServerBin + QStringLiteral("/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-At"),
                QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
                folder_.path() + QStringLiteral("/sock"), QStringLiteral("-p"),
                QString::number(port_), QStringLiteral("-U"), QStringLiteral("orvenyes_admin"),
                QStringLiteral("-d"), database, QStringLiteral("-c"), sql});
    const bool finished = psql.waitForFinished(60000);
    // The run counts only if psql finished within 60 s and exited normally with code 0. Otherwise
    // the caller gets psql's error output instead of rows.
    const bool ran = finished && psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
    if (ok) *ok = ran;
    if (!ran) return QString::fromUtf8(psql.readAllStandardError());
    return QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
}

bool PrivatePostgres::createDatabase(const QString& name) const {
    bool ok = false;
    // The name and role go into the SQL text as they are, so name must be a plain SQL identifier.
    // template0 gives a database with no objects copied in, and it allows the UTF8 encoding to be
    // chosen.
    adminSql(QStringLiteral("postgres"),
             QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' TEMPLATE template0")
                 .arg(name, role()),
             &ok);
    return ok;
}
