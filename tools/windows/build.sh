#!/usr/bin/env bash
# Builds the Windows program on this machine: Orvenyes.exe, orvenyes-cli.exe and
# orvenyes-keydriver.exe in the Windows program folder build-windows/Orvenyes,
# with its DLLs and Qt plugins. The delivered data files are the Linux build's
# (its generator makes them), so the Linux program folder is brought up to date
# first. Further ninja targets (test programs) may be named as arguments.
#
# Needs the dependency cache of tools/windows/deps.sh. WIN_BUILD overrides the
# build folder, LINUX_BUILD the Linux one (default build/).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
win_require_deps

JOBS="${JOBS:-2}"
LINUX_BUILD="${LINUX_BUILD:-$WIN_ROOT/build}"

# The Linux build may be shared with others working in the same checkout: its
# lock keeps two builds from writing the same files at once. Waiting for the
# lock and compiling for Windows overlap; only the program folder needs both.
linux_folder() {
    flock /tmp/orvenyes-build.lock nice -n 19 ninja -C "$LINUX_BUILD" -j"$JOBS" program_folder >/dev/null
}
if [[ ! -f "$LINUX_BUILD/build.ninja" ]]; then
    cmake -S "$WIN_ROOT" -B "$LINUX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
win_log "bringing the Linux program folder up to date (its data files)"
if [[ ! -f "$LINUX_BUILD/Orvenyes/KMT/Feteor.mdb" ]]; then
    # The Windows configure step needs the generated data files once.
    linux_folder
    linux=""
else
    linux_folder &
    linux=$!
fi

# A compiler cache beside the dependency cache: a fresh clone elsewhere (CI)
# compiles only what changed since the last Windows build on this machine.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_DIR="$CACHE/ccache" CCACHE_BASEDIR="$WIN_ROOT" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

prefixes="$WIN_QT_PREFIX;$WIN_SQLITE_PREFIX;$WIN_SQLITECPP_PREFIX;$WIN_OPENSSL_PREFIX"
if [[ ! -f "$WIN_BUILD/build.ninja" ]]; then
    win_log "configuring $WIN_BUILD"
    mkdir -p "$WIN_BUILD"
    cmake -S "$WIN_ROOT" -B "$WIN_BUILD" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
        -DWIN_DEPS_PREFIXES="$prefixes" \
        -DCMAKE_PREFIX_PATH="$prefixes" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DOPENSSL_ROOT_DIR="$WIN_OPENSSL_PREFIX" \
        -DORVENYES_LINUX_PROGRAM_FOLDER="$LINUX_BUILD/Orvenyes" >"$WIN_BUILD/configure.log" 2>&1 || {
        cat "$WIN_BUILD/configure.log" >&2
        exit 1
    }
fi

start=$(date +%s)
ninja_win() { nice -n "${WIN_NICE:-10}" ninja -C "$WIN_BUILD" -j"$JOBS" "$@"; }
ninja_win Orvenyes orvenyes-cli orvenyes-keydriver
if [[ -n "$linux" ]]; then
    wait "$linux" || {
        win_log "the Linux program folder could not be brought up to date"
        exit 1
    }
fi
ninja_win program_folder "$@"
win_log "Windows build done in $(($(date +%s) - start)) s: $WIN_BUILD/Orvenyes"
