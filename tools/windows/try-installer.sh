#!/usr/bin/env bash
# Tries Orvenyes-Setup.exe as a user would, under Wine on a private X display:
# installs it silently into a Wine prefix of its own, checks the Start menu
# entry and the uninstaller, starts the installed program, takes a screenshot
# of its login window, logs in with the delivered name and password, takes a
# screenshot of the main window, and uninstalls. The Wine prefix is removed
# afterwards; the screenshots stay in build-windows/screenshots/.
#
#   tools/windows/try-installer.sh [SETUP]   default build-windows/Orvenyes-Setup.exe
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

SETUP="${1:-$WIN_BUILD/Orvenyes-Setup.exe}"
[[ -f "$SETUP" ]] || { win_log "no installer at $SETUP: run tools/windows/installer.sh"; exit 1; }
if [[ -z "${ORVENYES_WINE_DISPLAY:-}" ]]; then
    exec env ORVENYES_WINE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

SHOTS="$WIN_BUILD/screenshots"
mkdir -p "$SHOTS"
WORK="$(mktemp -d /tmp/orvenyes-wininstall.XXXXXX)"
export WINEPREFIX="$WORK/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WORK"
}
trap cleanup EXIT

"$WINE64" wineboot --init >/dev/null 2>&1
wineserver -w

fail() {
    win_log "FAIL: $*"
    exit 1
}

win_log "installing $SETUP"
"$WINE64" "$SETUP" /S || fail "the installer ended with $?"
wineserver -w
INSTALLED="$WINEPREFIX/drive_c/Program Files/Orvenyes"
for f in Orvenyes.exe orvenyes-cli.exe orvenyes-keydriver.exe Uninstall.exe platforms/qwindows.dll \
    KMT/Feteor.mdb NETWORK/CEGNET.INI NETWORK/KMTCEGDB/LAPOK.MDB; do
    [[ -f "$INSTALLED/$f" ]] || fail "not installed: $f"
done
[[ -d "$INSTALLED/Local" ]] || fail "no Local folder"
menu="$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Örvényes/Örvényes.lnk' | head -n1)"
[[ -n "$menu" ]] || fail "no Start menu entry"
win_log "installed into C:\\Program Files\\Orvenyes, Start menu entry ${menu#"$WINEPREFIX/drive_c/"}"

# The program's windows are top-level X windows titled "Örvényes" (Wine maps
# each Windows window to one). Before the login come the splash screen and the
# first start's progress; the login window is the one that then stays.
program_windows() { xdotool search --onlyvisible --name '^Örvényes$' 2>/dev/null || true; }
settled_window() {
    local id last="" steady=0 waited=0
    while ((waited++ < 180)); do
        id="$(program_windows | tail -n1)"
        if [[ -n "$id" && "$id" == "$last" ]]; then
            ((++steady >= 8)) && { echo "$id"; return 0; }
        else
            steady=0
        fi
        last="$id"
        sleep 1
    done
    return 1
}
# A screenshot of the display once something is drawn on it: Wine shows a
# window a moment before its contents.
shoot() {
    local file="$1" waited=0
    while :; do
        import -window root "$file"
        (($(identify -format '%k' "$file") > 16)) && return 0
        ((waited++ < 60)) || fail "nothing drawn on the display for $file after 60 s"
        sleep 1
    done
}
wait_for() {
    local what="$1" waited=0
    shift
    until "$@" >/dev/null; do
        ((waited++ < 120)) || fail "no $what after 120 s"
        sleep 1
    done
}

(cd "$INSTALLED" && "$WINE64" "$INSTALLED/Orvenyes.exe" >"$WORK/program.log" 2>&1) &
program=$!
login="$(settled_window)" || fail "no login window after 180 s"
shoot "$SHOTS/installed-login.png"
win_log "login window: $SHOTS/installed-login.png"

# No window manager on the private display: focus the window directly.
xdotool windowfocus --sync "$login"
sleep 1
# The first run offers the delivered name and password (admin, admin): the
# fields are typed over all the same, then Belép (the default button).
xdotool key ctrl+a
xdotool type --delay 80 admin
xdotool key Tab ctrl+a
xdotool type --delay 80 admin
xdotool key Return
# Logged in: the login window is gone and the main window is shown.
logged_in() {
    local id
    id="$(program_windows | tail -n1)"
    [[ -n "$id" && "$id" != "$login" ]]
}
wait_for "main window after the login" logged_in
sleep 5
shoot "$SHOTS/installed-main.png"
win_log "main window: $SHOTS/installed-main.png"

kill "$program" 2>/dev/null || true
wineserver -k >/dev/null 2>&1 || true
"$WINE64" wineboot --init >/dev/null 2>&1 || true

win_log "uninstalling"
# The uninstaller copies itself away and runs from there: wait for Wine to end.
"$WINE64" "$INSTALLED/Uninstall.exe" /S || fail "the uninstaller ended with $?"
wineserver -w
[[ ! -f "$INSTALLED/Orvenyes.exe" ]] || fail "Orvenyes.exe still there after uninstalling"
[[ -f "$INSTALLED/NETWORK/KMTCEGDB/LAPOK.MDB" ]] || fail "the uninstaller removed the data files"
win_log "uninstalled; the data files stayed"
echo "Installer: 1 passed, 0 failed"
