#!/usr/bin/env bash
# Builds the Windows dependencies of the program once, for x86_64-w64-mingw32:
# qtbase (Core, Gui, Widgets, PrintSupport, Network, Test, with the Windows
# and offscreen platform plugins), SQLite, SQLiteCpp and OpenSSL's libcrypto.
#
# Each comes from Debian's own source package (the versions the Linux build
# uses), fetched with `apt-get source` through a deb-src entry derived from the
# machine's own apt sources. Each lands in the cache folder ($CACHE, default
# /work/cache/windows-deps) under <package>-<version>/ and is reused while its
# prefix is complete; a changed version simply builds beside the old one.
#
#   tools/windows/deps.sh                 everything, then writes $CACHE/deps.env
#   tools/windows/deps.sh qtbase sqlite   only the named parts (no deps.env)
#
# Every heavy step runs under `nice -n 19` with at most $JOBS (2) jobs: the
# machine is shared. The wall time of each part is appended to $CACHE/times.log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

JOBS="${JOBS:-2}"
NICE=(nice -n 19)

install_packages() {
    local need=() p
    for p in g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
        wine64 nsis qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev tcl perl make \
        xvfb xauth x11-utils xdotool imagemagick ccache; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
    done
    if ((${#need[@]})); then
        win_log "installing ${need[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
    fi
}

# `apt-get source` needs deb-src entries. They are derived from the machine's
# own Debian entries (the same archive, suites and keys), so no address is
# ever written down here.
ensure_deb_src() {
    if [[ -n "$(source_versions sqlite3)" ]]; then
        return
    fi
    local out=/etc/apt/sources.list.d/orvenyes-deb-src.sources
    local list=/etc/apt/sources.list.d/orvenyes-deb-src.list
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed -n 's/^Types: deb$/Types: deb-src/;p' /etc/apt/sources.list.d/debian.sources >"$out"
    fi
    if [[ -f /etc/apt/sources.list ]] && grep -q '^deb .*debian' /etc/apt/sources.list; then
        sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >"$list"
    fi
    win_log "added deb-src entries derived from the machine's apt sources"
    apt-get update -qq
}

# The versions of a source package the archive lists, newest first. A mirror
# may no longer hold the newest one's files: then the next one is taken.
source_versions() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -rV | uniq
}

# Fetches and unpacks one version of a source package into $3/src (once).
fetch_source() {
    local pkg="$1" version="$2" dir="$3"
    if [[ -f "$dir/src.done" ]]; then
        return
    fi
    rm -rf "$dir/fetch" "$dir/src"
    mkdir -p "$dir/fetch"
    (cd "$dir/fetch" && apt-get source -qq "$pkg=$version" >/dev/null 2>"$dir/fetch.log") || return 1
    local tree
    tree="$(find "$dir/fetch" -mindepth 1 -maxdepth 1 -type d | head -n1)"
    mv "$tree" "$dir/src"
    rm -rf "$dir/fetch"
    touch "$dir/src.done"
}

timed() {
    local name="$1"
    shift
    local start end
    start=$(date +%s)
    "$@"
    end=$(date +%s)
    printf '%s\t%s\t%d s\t%s\n' "$(date -u +%FT%TZ)" "$name" $((end - start)) "$(nproc) cores, nice 19, -j$JOBS" \
        >>"$CACHE/times.log"
    win_log "$name built in $((end - start)) s"
}

# --- qtbase -----------------------------------------------------------------

QT_VERSION_DEB=""
qtbase_dir() { echo "$CACHE/qt6-base-$QT_VERSION_DEB"; }

build_qtbase() {
    local dir src build prefix
    dir="$(qtbase_dir)"
    src="$dir/src" build="$dir/build" prefix="$dir/prefix"
    mkdir -p "$build"
    # Debian's source leaves out the bundled wintab.h, so no tablet events;
    # the Windows platform plugin of this version needs OpenGL, so dynamic.
    # TLS comes from Windows itself (Schannel).
    if [[ ! -f "$build/build.ninja" ]]; then
        "${NICE[@]}" cmake -G Ninja -S "$src" -B "$build" \
            -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
            -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_SHARED_LIBS=ON \
            -DQT_HOST_PATH=/usr \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
            -DFEATURE_tabletevent=OFF \
            -DINPUT_opengl=dynamic \
            -DFEATURE_openssl=OFF -DFEATURE_schannel=ON \
            -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
            -DFEATURE_vulkan=OFF \
            -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
            -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
            -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
            >"$dir/configure.log" 2>&1 || {
            win_log "qtbase configure failed, see $dir/configure.log"
            return 1
        }
    fi
    "${NICE[@]}" ninja -C "$build" -j"$JOBS" >"$dir/build.log" 2>&1 || {
        win_log "qtbase build failed, see $dir/build.log"
        return 1
    }
    "${NICE[@]}" ninja -C "$build" install >"$dir/install.log" 2>&1
    touch "$prefix/.complete"
}

# --- SQLite -------------------------------------------------------------------

SQLITE_VERSION_DEB=""
sqlite_dir() { echo "$CACHE/sqlite3-$SQLITE_VERSION_DEB"; }

# The same compile-time options as Debian's library where the program relies on
# them (FTS5 for the word indexes, column metadata for SQLiteCpp).
SQLITE_DEFINES=(-DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_FTS4
    -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_RTREE -DSQLITE_ENABLE_COLUMN_METADATA
    -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ENABLE_UNLOCK_NOTIFY -DSQLITE_ENABLE_MATH_FUNCTIONS
    -DSQLITE_SECURE_DELETE -DSQLITE_MAX_VARIABLE_NUMBER=250000 -DSQLITE_THREADSAFE=1
    -DSQLITE_ENABLE_DESERIALIZE)

build_sqlite() {
    local dir src host prefix
    dir="$(sqlite_dir)"
    src="$dir/src" host="$dir/amalgamation" prefix="$dir/prefix"
    # The amalgamation is generated on the host (it needs tclsh), then compiled
    # for Windows as a static library.
    if [[ ! -f "$host/sqlite3.c" ]]; then
        rm -rf "$host" && mkdir -p "$host"
        (cd "$host" && "${NICE[@]}" "$src/configure" --disable-tcl >"$dir/configure.log" 2>&1 &&
            "${NICE[@]}" make sqlite3.c sqlite3.h >"$dir/amalgamation.log" 2>&1)
    fi
    mkdir -p "$prefix/include" "$prefix/lib" "$dir/obj"
    "${NICE[@]}" "$WIN_TRIPLE-gcc-posix" -O2 "${SQLITE_DEFINES[@]}" -c "$host/sqlite3.c" -o "$dir/obj/sqlite3.o"
    rm -f "$prefix/lib/libsqlite3.a"
    "$WIN_TRIPLE-gcc-ar-posix" rcs "$prefix/lib/libsqlite3.a" "$dir/obj/sqlite3.o"
    cp "$host/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
        cp "$host/sqlite3.h" "$prefix/include/"
    [[ -f "$prefix/include/sqlite3ext.h" ]] || cp "$host/sqlite3ext.h" "$prefix/include/" 2>/dev/null || true
    touch "$prefix/.complete"
}

# --- SQLiteCpp ----------------------------------------------------------------

SQLITECPP_VERSION_DEB=""
sqlitecpp_dir() { echo "$CACHE/sqlitecpp-$SQLITECPP_VERSION_DEB"; }

build_sqlitecpp() {
    local dir prefix sqlite_prefix
    dir="$(sqlitecpp_dir)"
    prefix="$dir/prefix" sqlite_prefix="$(sqlite_dir)/prefix"
    "${NICE[@]}" cmake -G Ninja -S "$dir/src" -B "$dir/build" \
        -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
        -DWIN_DEPS_PREFIXES="$sqlite_prefix" \
        -DCMAKE_PREFIX_PATH="$sqlite_prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release \
        -DSQLITECPP_INTERNAL_SQLITE=OFF \
        -DSQLITECPP_RUN_CPPLINT=OFF -DSQLITECPP_RUN_CPPCHECK=OFF \
        -DSQLITECPP_BUILD_TESTS=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF \
        -DSQLite3_INCLUDE_DIR="$sqlite_prefix/include" \
        -DSQLite3_LIBRARY="$sqlite_prefix/lib/libsqlite3.a" \
        >"$dir/configure.log" 2>&1 || {
        win_log "SQLiteCpp configure failed, see $dir/configure.log"
        return 1
    }
    "${NICE[@]}" ninja -C "$dir/build" -j"$JOBS" install >"$dir/build.log" 2>&1
    touch "$prefix/.complete"
}

# --- OpenSSL (libcrypto) ------------------------------------------------------

OPENSSL_VERSION_DEB=""
openssl_dir() { echo "$CACHE/openssl-$OPENSSL_VERSION_DEB"; }

build_openssl() {
    local dir src prefix
    dir="$(openssl_dir)"
    src="$dir/src" prefix="$dir/prefix"
    # Built in its own copy of the tree: OpenSSL's build writes into it.
    rm -rf "$dir/build" && cp -a "$src" "$dir/build"
    (cd "$dir/build" &&
        CC=gcc-posix "${NICE[@]}" ./Configure mingw64 shared no-tests \
            --cross-compile-prefix="$WIN_TRIPLE-" --prefix="$prefix" --libdir=lib \
            >"$dir/configure.log" 2>&1 &&
        "${NICE[@]}" make -j"$JOBS" build_libs >"$dir/build.log" 2>&1 &&
        "${NICE[@]}" make install_dev >"$dir/install.log" 2>&1) || {
        win_log "OpenSSL build failed, see $dir/*.log"
        return 1
    }
    touch "$prefix/.complete"
}

# -----------------------------------------------------------------------------

part() {
    local name="$1" pkg="$2" var="$3" dirfn="$4" buildfn="$5" dir v
    local versions
    mapfile -t versions < <(source_versions "$pkg")
    if ((${#versions[@]} == 0)); then
        win_log "no source package $pkg"
        return 1
    fi
    for v in "${versions[@]}"; do
        printf -v "$var" '%s' "$v"
        dir="$($dirfn)"
        if [[ -f "$dir/prefix/.complete" ]]; then
            win_log "$name $v: present in $dir"
            return
        fi
    done
    for v in "${versions[@]}"; do
        printf -v "$var" '%s' "$v"
        dir="$($dirfn)"
        mkdir -p "$dir"
        if ! fetch_source "$pkg" "$v" "$dir"; then
            win_log "$name $v: its source cannot be fetched, trying an earlier version"
            rm -rf "$dir"
            continue
        fi
        # A build folder left by an interrupted run is taken up where it
        # stopped; the time logged is then that of this run alone.
        local label="$name $v"
        [[ -f "$dir/build/build.ninja" ]] && label+=" (resumed)"
        win_log "$name $v: building in $dir"
        timed "$label" "$buildfn"
        return
    done
    win_log "$name: no version of $pkg could be fetched"
    return 1
}

main() {
    mkdir -p "$CACHE"
    install_packages
    ensure_deb_src
    local parts=("$@")
    ((${#parts[@]})) || parts=(qtbase sqlite sqlitecpp openssl)
    local p
    for p in "${parts[@]}"; do
        case "$p" in
        qtbase) part qtbase qt6-base QT_VERSION_DEB qtbase_dir build_qtbase ;;
        sqlite) part SQLite sqlite3 SQLITE_VERSION_DEB sqlite_dir build_sqlite ;;
        sqlitecpp)
            part SQLite sqlite3 SQLITE_VERSION_DEB sqlite_dir build_sqlite
            part SQLiteCpp sqlitecpp SQLITECPP_VERSION_DEB sqlitecpp_dir build_sqlitecpp
            ;;
        openssl) part OpenSSL openssl OPENSSL_VERSION_DEB openssl_dir build_openssl ;;
        *)
            win_log "unknown part $p (qtbase sqlite sqlitecpp openssl)"
            return 2
            ;;
        esac
    done
    if (($# == 0)); then
        cat >"$WIN_DEPS_ENV.new" <<ENV
# Written by tools/windows/deps.sh: the Windows dependency prefixes.
WIN_QT_PREFIX='$(qtbase_dir)/prefix'
WIN_SQLITE_PREFIX='$(sqlite_dir)/prefix'
WIN_SQLITECPP_PREFIX='$(sqlitecpp_dir)/prefix'
WIN_OPENSSL_PREFIX='$(openssl_dir)/prefix'
ENV
        mv "$WIN_DEPS_ENV.new" "$WIN_DEPS_ENV"
        win_log "dependencies ready: $WIN_DEPS_ENV"
    fi
}

main "$@"
