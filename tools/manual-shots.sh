#!/bin/sh
# Takes the screenshots of the user manual: builds the screenshot program,
# starts a private X server and saves the program's real windows as PNGs into
# docs/manual/kepek. Commit the pictures; the build makes the manual from them.
#   tools/manual-shots.sh [DISPLAY_NUMBER] [BUILD_DIR]
set -eu
display=":${1:-99}"
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-"$root/build"}
out="$root/docs/manual/kepek"

nice ninja -C "$build" -j2 orvenyes-shots

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
# The server is ready once a client can ask it for its screens.
tries=0
until xdpyinfo -display "$display" >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "manual-shots: Xvfb $display did not start" >&2
        exit 1
    fi
    sleep 0.1
done

DISPLAY="$display" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "$build/tools/manual-shots/orvenyes-shots" "$out"
echo "manual-shots: pictures written to $out"
