#!/usr/bin/env bash
# Makes the Windows installer Orvenyes-Setup.exe (NSIS) from the Windows
# program folder: it installs the program folder, a Start menu entry and an
# uninstaller, and makes the program folder writable for the machine's users
# (see orvenyes.nsi for how and why). Builds first (tools/windows/build.sh).
#
#   tools/windows/installer.sh [OUTPUT]     default build-windows/Orvenyes-Setup.exe
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
win_require_deps

"$WIN_HERE/build.sh"
PROGRAM="$WIN_BUILD/Orvenyes"
OUT="${1:-$WIN_BUILD/Orvenyes-Setup.exe}"
VERSION="$(sed -n 's/^project(Orvenyes VERSION \([0-9.]*\).*/\1/p' "$WIN_ROOT/CMakeLists.txt")"

# The uninstaller deletes the files the installer put down, by name, and
# leaves the office's data: the data files, the settings, the entry codes
# (KMT\), Local\ and the exports.
list="$WIN_BUILD/uninstall-files.nsh"
{
    (cd "$PROGRAM" && find . -type f ! -path './KMT/*' ! -path './NETWORK/*' ! -path './Local/*' \
        ! -path './Export/*' | sed 's|^\./||' | sort) | while read -r f; do
        printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
    done
    printf 'Delete "$INSTDIR\\Export\\abevjava_start.bat"\n'
    (cd "$PROGRAM" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r d; do
        printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
    done
} >"$list"

makensis -V2 -DPROGRAM_FOLDER="$PROGRAM" -DOUTFILE="$OUT" -DVERSION="$VERSION" \
    -DUNINSTALL_LIST="$list" "$WIN_HERE/orvenyes.nsi"
win_log "installer: $OUT ($(du -h "$OUT" | cut -f1))"
