/*
 * Tells whether the network can be used. InetConnected asks Qt's network-information backend for
 * reachability, and scans the interfaces instead when no backend loads or the backend reports
 * Unknown. InternetConnection only reports that state: connect dials nothing, and hangUp only
 * clears the dialled flag.
 */
#include "update/InternetConnection.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

bool AnyInterfaceUp() {
    for (const QNetworkInterface& network : QNetworkInterface::allInterfaces()) {
        const auto flags = network.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& address : network.addressEntries())
            if (!address.ip().isLinkLocal()) return true;
    }
    return false;
}

}  // namespace

bool InetConnected() {
    // The backend is loaded on the first call, and later calls reuse the instance.
    if (QNetworkInformation::instance() != nullptr ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        switch (QNetworkInformation::instance()->reachability()) {
            case QNetworkInformation::Reachability::Online:
            case QNetworkInformation::Reachability::Site:
            case QNetworkInformation::Reachability::Local:
                return true;
            case QNetworkInformation::Reachability::Disconnected:
                return false;
            case QNetworkInformation::Reachability::Unknown:
                break;
        }
    }
    return AnyInterfaceUp();
}

bool InternetConnection::connected() const {
    const QHostAddress host(server_.host());
    // A loopback literal or the name "localhost" needs no network; any other host name is not
    // resolved here.
    if (host.isLoopback() || server_.host() == QStringLiteral("localhost")) return true;
    return InetConnected();
}

bool InternetConnection::connect() {
    return connected();
}

void InternetConnection::hangUp() {
    dialled_ = false;
}
