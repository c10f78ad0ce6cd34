#include "app/ServerAddress.h"

#include "core/ProgramPaths.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

namespace {

QString encoded(const QString& part) {
    // Everything but unreserved characters is encoded, so "/run/postgresql" becomes
    // "%2Frun%2Fpostgresql" and its slashes cannot be taken for the one before the database.
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}

QString decoded(const QString& part) {
    return QUrl::fromPercentEncoding(part.toUtf8());
}

// A host given by name or IPv4 address goes as it is; an IPv6 address in
// brackets; a socket folder ("/run/postgresql") percent-encoded, as libpq reads it.
QString hostPart(const QString& host) {
    // Any colon outside brackets means IPv6, so "::1" becomes "[::1]" and its colons are not read
    // as the port separator.
    if (host.contains(u':') && !host.startsWith(u'[')) return u'[' + host + u']';
    if (host.startsWith(u'/')) return encoded(host);
    return host;
}

}  // namespace

// Returns the message for the first missing item, checking host, port, database and user in that
// order, or an empty string when all are set.
QString ServerAddress::missing() const {
    if (host.trimmed().isEmpty()) return QStringLiteral("Adja meg a kiszolgáló nevét vagy címét!");
    if (port < 1 || port > 65535)
        return QStringLiteral("A kiszolgáló portja 1 és 65535 közötti szám lehet!");
    if (database.trimmed().isEmpty()) return QStringLiteral("Adja meg az adatbázis nevét!");
    if (user.trimmed().isEmpty()) return QStringLiteral("Adja meg a felhasználó nevét!");
    return {};
}

QString ServerAddress::toUrl() const {
    // Without a user name libpq logs in as the operating system's user.
    const QString login = user.trimmed().isEmpty() ? QString() : encoded(user.trimmed()) + u'@';
    QString url = QStringLiteral("postgresql://") + login + hostPart(host.trimmed()) + u':' +
                  QString::number(port) + u'/' + encoded(database.trimmed()) +
                  QStringLiteral("?sslmode=") + sslMode;
    // otherSettings goes in unencoded, just as FromUrl collected it.
    if (!otherSettings.isEmpty()) url += u'&' + otherSettings;
    return url;
}

ServerAddress ServerAddress::FromUrl(const QString& text) {
    ServerAddress address;
    const QString url = text.trimmed();
    // Text not taken for a server address gives default settings, and any part an address lacks
    // also keeps its default.
    if (!ProgramPaths::IsServerAddress(url)) return address;
    QString rest = url.mid(url.indexOf(QLatin1String("://")) + 3);
    const qsizetype question = rest.indexOf(u'?');
    const QString query = question < 0 ? QString() : rest.mid(question + 1);
    if (question >= 0) rest.truncate(question);
    // The first slash ends the authority; an encoded socket folder contains none.
    const qsizetype slash = rest.indexOf(u'/');
    const QString authority = slash < 0 ? rest : rest.left(slash);
    if (slash >= 0) address.database = decoded(rest.mid(slash + 1));
    QString hostAndPort = authority;
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0) {
        // A password after the user name is dropped: it is never kept.
        address.user = decoded(authority.left(at).section(u':', 0, 0));
        hostAndPort = authority.mid(at + 1);
    }
    QString portText;
    if (hostAndPort.startsWith(u'[')) {
        const qsizetype close = hostAndPort.indexOf(u']');
        address.host = hostAndPort.mid(1, close - 1);
        if (hostAndPort.mid(close + 1).startsWith(u':')) portText = hostAndPort.mid(close + 2);
    } else {
        // The last colon splits off the port: "db:5432" gives host "db" and port "5432".
        const qsizetype colon = hostAndPort.lastIndexOf(u':');
        address.host = decoded(colon < 0 ? hostAndPort : hostAndPort.left(colon));
        if (colon >= 0) portText = hostAndPort.mid(colon + 1);
    }
    bool valid = false;
    // A missing or non-numeric port keeps the default.
    const int port = portText.toInt(&valid);
    if (valid) address.port = port;
    QStringList others;
    for (const QString& item : query.split(u'&', Qt::SkipEmptyParts)) {
        const QString key = item.section(u'=', 0, 0).trimmed();
        // An sslmode whose value is not in SslModes falls through and stays among the other
        // settings as written; a password item is dropped.
        if (key.compare(QLatin1String("sslmode"), Qt::CaseInsensitive) == 0 &&
            SslModes().contains(item.section(u'=', 1)))
            address.sslMode = item.section(u'=', 1);
        else if (key.compare(QLatin1String("password"), Qt::CaseInsensitive) != 0)
            others << item;
    }
    address.otherSettings = others.join(u'&');
    return address;
}

QStringList ServerAddress::SslModes() {
    return {QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
            QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
}

// Any value not matched above gets the verify-full text.
QString ServerAddress::SslModeText(const QString& mode) {
    if (mode == QLatin1String("disable")) return QStringLiteral("titkosítás nélkül (disable)");
    if (mode == QLatin1String("allow"))
        return QStringLiteral("titkosítás, ha a kiszolgáló kéri (allow)");
    if (mode == QLatin1String("prefer"))
        return QStringLiteral("titkosítás, ha a kiszolgáló kínálja (prefer)");
    if (mode == QLatin1String("require")) return QStringLiteral("mindig titkosítva (require)");
    if (mode == QLatin1String("verify-ca"))
        return QStringLiteral("titkosítva, ellenőrzött tanúsítvánnyal (verify-ca)");
    return QStringLiteral("titkosítva, ellenőrzött tanúsítvánnyal és névvel (verify-full)");
}
