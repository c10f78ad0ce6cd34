# shellcheck shell=bash disable=SC2034
# Settings shared by the Windows scripts (sourced, not run).
# The dependency cache lives outside the checkout so that a fresh clone, a
# clean build folder or another session reuses the hours a Qt build takes.

WIN_HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WIN_ROOT="$(cd "$WIN_HERE/../.." && pwd)"
WIN_TRIPLE=x86_64-w64-mingw32
WIN_TOOLCHAIN="$WIN_HERE/mingw-w64-x86_64.cmake"
CACHE="${CACHE:-/work/cache/windows-deps}"
# Written by deps.sh once every dependency is installed: the prefixes by version.
WIN_DEPS_ENV="$CACHE/deps.env"
# Written by test.sh when every Windows test has passed on this machine.
WIN_TESTS_PASSED="$CACHE/windows-tests.passed"
WIN_BUILD="${WIN_BUILD:-$WIN_ROOT/build-windows}"
WINE64=/usr/lib/wine/wine64

win_log() { printf '[windows] %s\n' "$*" >&2; }

win_require_deps() {
    if [[ ! -f "$WIN_DEPS_ENV" ]]; then
        win_log "no dependency cache at $CACHE: run tools/windows/deps.sh first"
        return 1
    fi
    # shellcheck source=/dev/null
    source "$WIN_DEPS_ENV"
}
