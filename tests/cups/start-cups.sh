#!/bin/sh
# Starts the CUPS scheduler and sets up the PDF printer queue the printing tests
# print to, as the system's default printer. Safe to run again: what is already
# running or set up is left as it is. Needs root (cupsd, lpadmin).
#
# The queue prints into cups-pdf's output folder (Out in /etc/cups/cups-pdf.conf,
# ${HOME}/PDF of the printing user: /root/PDF for root).
set -eu

queue=${ORVENYES_TEST_QUEUE:-OrvenyesPDF}

if [ "$(id -u)" -ne 0 ]; then
    echo "start-cups.sh: root jog kell (cupsd, lpadmin)" >&2
    exit 1
fi

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    cupsd
    tries=0
    until lpstat -r 2>/dev/null | grep -q "is running"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            echo "start-cups.sh: a CUPS ütemező nem indult el" >&2
            exit 1
        fi
        sleep 0.1
    done
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
    model=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt/ { print $1; exit }')
    if [ -z "$model" ]; then
        model=$(lpinfo -m 2>/dev/null | awk 'tolower($0) ~ /pdf/ { print $1; exit }')
    fi
    if [ -z "$model" ]; then
        echo "start-cups.sh: nincs PDF nyomtatómeghajtó (printer-driver-cups-pdf)" >&2
        exit 1
    fi
    lpadmin -p "$queue" -E -v cups-pdf:/ -m "$model" 2>/dev/null
fi

cupsenable "$queue"
cupsaccept "$queue"
lpadmin -d "$queue"
# A printer dialog test may have left another queue as this user's default.
lpoptions -d "$queue" >/dev/null
