#pragma once

#include <QUrl>

// The system's Internet connection as the update sees it.

// True when the system reports a network connection of any kind. Where the
// system cannot tell, any network interface that is up with an address counts.
bool InetConnected();

// The connection of one update run to the maker's server. This platform has no
// dial-up connections to start: connecting reports what is there and never
// dials, and hanging up has nothing of its own to end.
class InternetConnection {
  public:
    explicit InternetConnection(QUrl server) : server_(std::move(server)) {}

    // A server on this machine needs no connection to the outside.
    bool connected() const;
    // InetConnect: true when connected afterwards.
    bool connect();
    // Whether connect() dialled a connection that hangUp() must end.
    bool dialled() const { return dialled_; }
    // InetHangUp: ends the connections this run dialled.
    void hangUp();

  private:
    QUrl server_;
    bool dialled_ = false;
};
