#!/bin/sh
# Starts ÁNYK, the tax authority's form-filling program, with the one argument
# the program hands over ("cmd:open.xml <file>"), so that the exported 13T201T
# file opens in it.

# ÁNYK is started in the background and the script returns at once: the program
# waits for this script's exit code, so a missing ÁNYK must end it with an error
# (the program then shows its own message) and a found one with 0.

jelez() {
    printf '%s\n' "$1" >&2
}

if [ "$#" -ne 1 ]; then
    jelez "Az ÁNYK indításához pontosan egy paraméter kell, például: \"cmd:open.xml /home/ugyintezo/NAV_cg13.01.15.xml\"."
    exit 2
fi

# ÁNYK splits the path of the file to open at blanks. A file whose path holds one
# is handed over as a copy in a folder without blanks, and the path of the copy
# is printed for the program to tell the user.
parancs=$1
fajl=${parancs#cmd:open.xml }
if [ "$fajl" != "$parancs" ] && [ -f "$fajl" ]; then
    case $fajl in
        *" "*)
            alap=${TMPDIR:-/tmp}
            case $alap in *" "*) alap=/tmp ;; esac
            celmappa="$alap/orvenyes-anyk-$(id -u)"
            nev=$(basename "$fajl" | tr ' ' '_')
            if mkdir -p "$celmappa" && cp "$fajl" "$celmappa/$nev"; then
                parancs="cmd:open.xml $celmappa/$nev"
                printf '%s\n' "$celmappa/$nev"
            fi
            ;;
    esac
fi

if command -v abevjava >/dev/null 2>&1; then
    abevjava "$parancs" >/dev/null 2>&1 &
    exit 0
fi

# ÁNYK installs itself into one of these folders and leaves its own start script there.
for konyvtar in "$HOME/abevjava" /usr/share/abevjava /opt/abevjava /usr/local/abevjava; do
    if [ -x "$konyvtar/abevjava_start" ]; then
        (cd "$konyvtar" && ./abevjava_start "$parancs") >/dev/null 2>&1 &
        exit 0
    fi
    if [ -f "$konyvtar/abevjava.jar" ] && command -v java >/dev/null 2>&1; then
        (cd "$konyvtar" && java -jar abevjava.jar "$parancs") >/dev/null 2>&1 &
        exit 0
    fi
done

jelez "Az ÁNYK program nem található ezen a gépen.
Kérjük, telepítse az ÁNYK (abevjava) programot a NAV honlapjáról, majd indítsa újra a megnyitást.
Az elkészült XML fájlt később az ÁNYK program importálási funkciójával is megnyithatja."
exit 1
