#!/bin/sh
# A PostgreSQL cluster of the tests' own, so that running them never touches a
# server of the machine.
#
#   private-postgres.sh FOLDER PORT OWNER_PID
#
# Makes a cluster in FOLDER (which must exist and be empty) listening on the
# socket folder FOLDER/sock and on 127.0.0.1:PORT only, offering TLS with a
# certificate for 127.0.0.1 that FOLDER/root.crt signed (FOLDER/other.crt is a
# root that did not sign it), creates the role
# "orvenyes" (no superuser) and its database "orvenyes" with the administrator's
# script, writes both roles' passwords into the libpq password file
# FOLDER/pgpass, prints "ready" and then watches: when OWNER_PID ends, or this
# script gets TERM or INT, the cluster is stopped and FOLDER removed.
#
# The server refuses to run as root: run as root, it runs as the unprivileged
# user "nobody", who owns the cluster's files and nothing else.
set -eu

folder=$1
port=$2
owner=$3
here=$(cd "$(dirname "$0")" && pwd)
bin=/usr/lib/postgresql/15/bin
admin=orvenyes_admin
role=orvenyes

as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

secret() {
    head -c 24 /dev/urandom | base64 | tr -d '/+='
}

mkdir -p "$folder/data" "$folder/sock" "$folder/log"
chmod 700 "$folder/data"
admin_password=$(secret)
role_password=$(secret)
(umask 077 && printf '%s\n' "$admin_password" >"$folder/admin-password")
if [ "$(id -u)" -eq 0 ]; then
    # The server's user passes through FOLDER to its own folders, and sees nothing else there.
    chmod 711 "$folder"
    chown nobody "$folder/data" "$folder/sock" "$folder/log" "$folder/admin-password"
fi

stop() {
    trap - EXIT TERM INT
    if [ -f "$folder/data/postmaster.pid" ]; then
        as_server "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$folder"
}
trap stop EXIT
trap 'exit 0' TERM INT

fail() {
    echo "private-postgres.sh: $1" >&2
    cat "$folder/log/initdb.log" "$folder/log/server.log" >&2 2>/dev/null || true
    exit 1
}

as_server "$bin/initdb" -D "$folder/data" -U "$admin" --pwfile="$folder/admin-password" \
    --auth=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 --no-sync \
    >"$folder/log/initdb.log" 2>&1 || fail "az initdb nem sikerült"
rm -f "$folder/admin-password"

# A certificate authority of the tests' own, and one that signed nothing here.
tls() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Orvenyes teszt CA" \
        -keyout "$folder/tls/root.key" -out "$folder/root.crt" &&
        openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Idegen CA" \
            -keyout "$folder/tls/other.key" -out "$folder/other.crt" &&
        openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
            -keyout "$folder/data/server.key" -out "$folder/tls/server.csr" &&
        printf 'subjectAltName=IP:127.0.0.1\n' >"$folder/tls/server.ext" &&
        openssl x509 -req -in "$folder/tls/server.csr" -CA "$folder/root.crt" \
            -CAkey "$folder/tls/root.key" -CAcreateserial -days 2 \
            -extfile "$folder/tls/server.ext" -out "$folder/data/server.crt"
}
mkdir -p "$folder/tls"
tls >"$folder/log/tls.log" 2>&1 || fail "a TLS-tanúsítványok nem készültek el"
chmod 600 "$folder/data/server.key"
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$folder/data/server.key" "$folder/data/server.crt"
fi

cat >>"$folder/data/postgresql.conf" <<CONF
ssl = on
ssl_cert_file = 'server.crt'
ssl_key_file = 'server.key'
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$folder/sock'
max_connections = 40
shared_buffers = 16MB
fsync = off
synchronous_commit = off
full_page_writes = off
CONF

as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/log/server.log" -w -t 60 start \
    >/dev/null 2>&1 || fail "a kiszolgáló nem indult el"

(umask 077 && printf '*:%s:*:%s:%s\n*:%s:*:%s:%s\n' "$port" "$admin" "$admin_password" \
    "$port" "$role" "$role_password" >"$folder/pgpass")

printf '%s\n' "$role_password" |
    PGHOST=$folder/sock PGPORT=$port PGUSER=$admin PGPASSFILE=$folder/pgpass \
        "$here/../../tools/server/create-database.sh" "$role" "$role" >/dev/null ||
    fail "a szerepkör vagy az adatbázis nem jött létre"
echo ready

while kill -0 "$owner" 2>/dev/null && [ -f "$folder/data/postmaster.pid" ]; do
    sleep 0.5
done
