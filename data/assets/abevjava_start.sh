#!/bin/sh
# Starts ÁNYK, the tax authority's form-filling program, with the one argument
# the program hands over ("cmd:open.xml <file>"), so that the exported 13T201T
# file opens in it.

cim="Örvényes – ÁNYK indítása"

jelez() {
    # The program starts this script without a terminal: show the message in a
    # window where the desktop offers one, and on the error output in any case.
    printf '%s\n' "$1" >&2
    if command -v zenity >/dev/null 2>&1; then
        zenity --error --title="$cim" --text="$1" >/dev/null 2>&1
    elif command -v kdialog >/dev/null 2>&1; then
        kdialog --title "$cim" --error "$1" >/dev/null 2>&1
    elif command -v xmessage >/dev/null 2>&1; then
        xmessage -center "$1" >/dev/null 2>&1
    fi
}

if [ "$#" -ne 1 ]; then
    jelez "Az ÁNYK indításához pontosan egy paraméter kell, például: \"cmd:open.xml /home/ugyintezo/NAV_cg13.01.15.xml\"."
    exit 2
fi

if command -v abevjava >/dev/null 2>&1; then
    exec abevjava "$1"
fi

# ÁNYK installs itself into one of these folders and leaves its own start script there.
for konyvtar in "$HOME/abevjava" /usr/share/abevjava /opt/abevjava /usr/local/abevjava; do
    if [ -x "$konyvtar/abevjava_start" ]; then
        cd "$konyvtar" && exec ./abevjava_start "$1"
    fi
    if [ -f "$konyvtar/abevjava.jar" ] && command -v java >/dev/null 2>&1; then
        cd "$konyvtar" && exec java -jar abevjava.jar "$1"
    fi
done

jelez "Az ÁNYK program nem található ezen a gépen.
Kérjük, telepítse az ÁNYK (abevjava) programot a NAV honlapjáról, majd indítsa újra a megnyitást.
Az elkészült XML fájlt később az ÁNYK program importálási funkciójával is megnyithatja."
exit 1
