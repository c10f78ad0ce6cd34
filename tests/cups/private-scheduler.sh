#!/bin/sh
# A CUPS scheduler of the printing tests' own, so that running them never
# touches the machine's scheduler, printers or default printer.
#
#   private-scheduler.sh FOLDER OWNER_PID
#
# Writes a complete configuration into FOLDER (which must exist and be empty),
# starts cupsd on the socket FOLDER/cups.sock with one queue, OrvenyesPDF, as its
# default, prints "ready" and then watches: when OWNER_PID ends, or this script
# gets TERM or INT, the scheduler is stopped and FOLDER removed. Clients reach
# the scheduler through CUPS_SERVER=FOLDER/cups.sock; the queue's backend keeps
# every submitted document as FOLDER/out/job-N.pdf, exactly as the filters
# deliver it (the text layer stays readable).
set -eu

folder=$1
owner=$2
here=$(cd "$(dirname "$0")" && pwd)
queue=OrvenyesPDF

conf=$folder/conf
bin=$folder/bin
mkdir -p "$conf/ppd" "$bin/backend" "$folder/spool/tmp" "$folder/cache" "$folder/state" \
    "$folder/log" "$folder/out" "$folder/client" "$folder/home"
# cupsd runs filters as an unprivileged user when started as root: they must reach the spool.
chmod 755 "$folder"

# The system's filters and helpers, with the backend set limited to our own.
for part in cgi-bin daemon driver filter monitor notifier; do
    ln -s "/usr/lib/cups/$part" "$bin/$part"
done
install -m 700 "$here/orvenyes-pdf-backend" "$bin/backend/orvenyes-pdf"

cat >"$conf/cupsd.conf" <<CONF
Listen $folder/cups.sock
LogLevel warn
WebInterface No
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cat >"$conf/cups-files.conf" <<CONF
ServerRoot $conf
ServerBin $bin
DataDir /usr/share/cups
CacheDir $folder/cache
StateDir $folder/state
RequestRoot $folder/spool
TempDir $folder/spool/tmp
AccessLog $folder/log/access_log
ErrorLog $folder/log/error_log
PageLog $folder/log/page_log
SystemGroup root $(id -gn)
Printcap $folder/printcap
CONF

cupsd -f -c "$conf/cupsd.conf" -s "$conf/cups-files.conf" >"$folder/log/cupsd.out" 2>&1 &
scheduler=$!

stop() {
    trap - EXIT TERM INT
    kill "$scheduler" 2>/dev/null || true
    wait "$scheduler" 2>/dev/null || true
    rm -rf "$folder"
}
trap stop EXIT
trap 'exit 0' TERM INT

export CUPS_SERVER=$folder/cups.sock
tries=0
until lpstat -r 2>/dev/null | grep -q "is running"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$scheduler" 2>/dev/null; then
        echo "private-scheduler.sh: a CUPS ütemező nem indult el:" >&2
        cat "$folder/log/cupsd.out" "$folder/log/error_log" >&2 2>/dev/null || true
        exit 1
    fi
    sleep 0.1
done

# lpadmin warns that printer drivers are deprecated; the queue works all the same.
lpadmin -p "$queue" -E -v "orvenyes-pdf:$folder/out" -P "$here/orvenyes-pdf.ppd" 2>/dev/null
lpadmin -d "$queue"
echo ready

while kill -0 "$owner" 2>/dev/null && kill -0 "$scheduler" 2>/dev/null; do
    sleep 0.5
done
