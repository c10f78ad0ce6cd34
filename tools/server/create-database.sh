#!/bin/sh
# Creates the database of an Örvényes register on a PostgreSQL server and the
# role the program logs in with. Run it as a user who may create roles and
# databases (the server's superuser, e.g. "sudo -u postgres"); the program's
# role itself gets no superuser, role-making or database-making right, only
# the ownership of its own database.
#
#   create-database.sh ROLE DATABASE
#
# The role's password is asked twice on the terminal, or read as one line from
# standard input when that is not a terminal. psql's own environment says
# which server to reach (PGHOST, PGPORT, PGUSER, and PGPASSWORD or ~/.pgpass
# for the administrator). Then make the register in it:
#
#   orvenyes-cli init-server postgresql://ROLE@HOST:PORT/DATABASE?sslmode=verify-full
#
# and give every workstation the role's password in libpq's password file
# (~/.pgpass, or the file PGPASSFILE names), never in CEGNET.INI.
set -eu

if [ $# -ne 2 ]; then
    echo "Használat: $0 SZEREPKÖR ADATBÁZIS" >&2
    exit 2
fi
role=$1
database=$2
case "$role$database" in
    *[!A-Za-z0-9_]*)
        echo "A szerepkör és az adatbázis neve csak angol betűt, számjegyet és aláhúzást tartalmazhat." >&2
        exit 2
        ;;
esac

if [ -t 0 ]; then
    stty -echo
    printf 'A(z) %s szerepkör jelszava: ' "$role" >&2
    read -r password
    printf '\nA jelszó még egyszer: ' >&2
    read -r again
    stty echo
    printf '\n' >&2
    if [ "$password" != "$again" ]; then
        echo "A két jelszó nem egyezik." >&2
        exit 1
    fi
else
    read -r password
fi
if [ -z "$password" ]; then
    echo "Üres jelszóval nem hozom létre a szerepkört." >&2
    exit 1
fi

# The values go in as psql variables, quoted by psql, never pasted into the
# text; the password through the environment, which other users cannot read,
# not on the command line, which they can.
ORVENYES_ROLE_PASSWORD=$password psql -X -q -v ON_ERROR_STOP=1 -d postgres \
    -v role="$role" -v database="$database" <<'SQL'
\getenv password ORVENYES_ROLE_PASSWORD
CREATE ROLE :"role" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION PASSWORD :'password';
CREATE DATABASE :"database" OWNER :"role" ENCODING 'UTF8' TEMPLATE template0;
REVOKE ALL ON DATABASE :"database" FROM PUBLIC;
GRANT CONNECT, TEMPORARY ON DATABASE :"database" TO :"role";
SQL
echo "Kész: a(z) $database adatbázis a(z) $role szerepköré."
