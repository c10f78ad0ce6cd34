#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PostgreSQL 15 cluster of the tests' own (tests/common/private-postgres.sh):
// initdb into a temporary folder, a socket in that folder and a free port on
// 127.0.0.1 only, run as "nobody" when the tests run as root. It has the
// program's role "orvenyes" (no superuser, with a password) and its database
// "orvenyes"; this process reaches both through the libpq password file that
// PGPASSFILE names from start() on. The cluster stops, and its folder goes,
// when stop() is called or this object ends, and by itself when the test
// process ends, even by a crash.
class PrivatePostgres {
  public:
    PrivatePostgres() = default;
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;
    ~PrivatePostgres() { stop(); }

    // Starts the cluster; the script's error output when it did not start.
    QString start();
    void stop();

    static QString role() { return QStringLiteral("orvenyes"); }
    int port() const { return port_; }
    QString passFile() const { return folder_.path() + QStringLiteral("/pgpass"); }
    // The root certificate that signed the cluster's TLS certificate (made
    // for 127.0.0.1), and one that did not.
    QString rootCertificate() const { return folder_.path() + QStringLiteral("/root.crt"); }
    QString otherRootCertificate() const { return folder_.path() + QStringLiteral("/other.crt"); }
    // The address of a database for the program's role, as a user writes it.
    QString url(const QString& database = role()) const;

    // Runs SQL on a database as the cluster's superuser; the rows it printed,
    // one a line, fields split by "|". ok tells whether it ran.
    QString adminSql(const QString& database, const QString& sql, bool* ok = nullptr) const;
    // A new, empty database that the program's role owns, as the
    // administrator's script makes it; false when it could not be made.
    bool createDatabase(const QString& name) const;

  private:
    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/orvenyes-pg-XXXXXX")};
    QProcess script_;
    int port_ = 0;
};
