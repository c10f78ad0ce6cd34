#pragma once

#include <QString>

// The parts of a database server's address as the login's "Kiszolgáló…"
// dialog asks for them, and the address libpq takes
// ("postgresql://user@host:port/database?sslmode=prefer"). The address never
// carries a password: that comes from libpq's own files or is asked at login.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    // libpq's sslmode: disable, allow, prefer, require, verify-ca, verify-full.
    QString sslMode = QStringLiteral("prefer");
    // Further settings of an address typed by hand (sslrootcert=…), kept as
    // they were, so that the dialog never drops what it does not show.
    QString otherSettings;

    // What is missing for an address that can be tried, in Hungarian; empty
    // when nothing is.
    QString missing() const;
    QString toUrl() const;
    // The parts of an address; a text that is no server address gives the
    // empty parts with the defaults.
    static ServerAddress FromUrl(const QString& url);

    // The choices of sslmode, safest last, and how the dialog names them.
    static QStringList SslModes();
    static QString SslModeText(const QString& mode);
};
