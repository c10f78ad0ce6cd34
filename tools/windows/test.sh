#!/usr/bin/env bash
# Runs the Windows build under Wine (wine64), in a Wine prefix of its own that
# is removed afterwards, on a private X display (Xvfb): Wine needs a display
# even for Qt's offscreen platform.
#
#   1. the store, logic and key-allocation tests (Qt Test programs, via CTest);
#   2. two key driver processes on one data folder (LockFileEx under Wine)
#      handing out no code twice;
#   3. Orvenyes.exe started offscreen and found at its login window, and the
#      same start on the display, with a screenshot;
#   4. orvenyes-cli.exe export-xml writing the byte-identical file the Linux
#      build's orvenyes-cli writes.
#
# Builds first (tools/windows/build.sh; WIN_SKIP_BUILD=1 does not); needs the dependency cache of
# tools/windows/deps.sh. Exits non-zero when any check fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
win_require_deps

if [[ -z "${ORVENYES_WINE_DISPLAY:-}" ]]; then
    exec env ORVENYES_WINE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# The tests that run under Wine: the data engine, the logic of the subsystems,
# and the start-up and login windows driven offscreen. Left out, and why:
#   store.tst_key_allocation, store.tst_key_processes: every case runs on a
#     PostgreSQL server too, which the Windows build (no libpq) cannot reach;
#     the key driver check below covers key allocation between Windows processes;
#   reference.tst_list_order: its yardstick is ICU's collation, and Qt on
#     Windows asks Windows (here Wine) instead;
#   store.tst_delivered_files, reference.tst_teaor_words: they read the data
#     files with the host's sqlite3 shell; the files are the Linux build's.
WIN_TESTS=(
    store.tst_data_folder store.tst_database
    items.tst_item_store register.tst_register_checks register.tst_register_records
    maintenance.tst_admin_commands app.tst_startup app.tst_login
)
targets=()
for t in "${WIN_TESTS[@]}"; do targets+=("${t/./_}"); done
# WIN_SKIP_BUILD=1 tests what was built last, while the checkout is mid-edit.
if [[ -z "${WIN_SKIP_BUILD:-}" ]]; then
    "$WIN_HERE/build.sh" "${targets[@]}"
fi

PROGRAM="$WIN_BUILD/Orvenyes"
LINUX_PROGRAM="${LINUX_BUILD:-$WIN_ROOT/build}/Orvenyes"
WORK="$(mktemp -d /tmp/orvenyes-wintest.XXXXXX)"
export WINEPREFIX="$WORK/wineprefix"
export WINEDEBUG=-all
# Wine hands no QT_ variable to a Windows program (they belong to the Linux Qt
# around it); WINEQT_X reaches it as QT_X. The tests run offscreen as on Linux,
# and Qt Test writes to the output CTest reads, not to the debugger's channel.
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
# No Mono or Gecko: nothing here needs them, and Wine would ask to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WORK"
}
trap cleanup EXIT

winpath() { printf 'Z:%s' "${1//\//\\}"; }
# The test programs are not in the program folder: they find Qt (with Qt Test)
# in the cache and the rest of the DLLs in the program folder.
WINEPATH="$(winpath "$WIN_QT_PREFIX/bin");$(winpath "$PROGRAM")"
export WINEPATH

passes=0
failures=0
check() {
    local name="$1"
    shift
    if "$@"; then
        printf 'PASS  %s\n' "$name"
        passes=$((passes + 1))
    else
        printf 'FAIL  %s\n' "$name"
        failures=$((failures + 1))
    fi
}

win_log "preparing a Wine prefix in $WINEPREFIX"
"$WINE64" wineboot --init >/dev/null 2>&1
wineserver -w

# --- 1. Qt Test programs ------------------------------------------------------
run_ctest() {
    local regex
    regex="^($(IFS='|'; echo "${WIN_TESTS[*]//./\\.}"))\$"
    ctest --test-dir "$WIN_BUILD" -R "$regex" --output-on-failure --timeout 900
}
check "Qt Test programs under Wine (${#WIN_TESTS[@]})" run_ctest

# --- 2. two key driver processes on one data folder -----------------------------
key_drivers() {
    local dir="$WORK/keys" n=150 a b
    mkdir -p "$dir/data"
    cp -r "$PROGRAM" "$dir/copy1"
    cp -r "$PROGRAM" "$dir/copy2"
    cp "$PROGRAM/NETWORK/KMTCEGDB/LAPOK.MDB" "$PROGRAM/NETWORK/KMTCEGDB/BLOKKOD.MDB" "$dir/data/"
    "$WINE64" "$dir/copy1/orvenyes-keydriver.exe" "$(winpath "$dir/copy1")" "$(winpath "$dir/data")" \
        CEGEK "$n" >"$dir/codes1" 2>"$dir/err1" &
    a=$!
    "$WINE64" "$dir/copy2/orvenyes-keydriver.exe" "$(winpath "$dir/copy2")" "$(winpath "$dir/data")" \
        CEGEK "$n" >"$dir/codes2" 2>"$dir/err2" &
    b=$!
    local rc=0
    wait "$a" || rc=1
    wait "$b" || rc=1
    if ((rc)); then
        cat "$dir/err1" "$dir/err2" >&2
        return 1
    fi
    local all lines unique
    all="$(cat "$dir/codes1" "$dir/codes2" | tr -d '\r' | grep -v '^$')"
    lines=$(wc -l <<<"$all")
    unique=$(sort -un <<<"$all" | wc -l)
    printf '      %d + %d codes, %d different, %s..%s\n' "$(grep -c . "$dir/codes1")" \
        "$(grep -c . "$dir/codes2")" "$unique" "$(sort -n <<<"$all" | head -n1)" \
        "$(sort -n <<<"$all" | tail -n1)"
    [[ $lines -eq $((2 * n)) && $unique -eq $((2 * n)) ]] &&
        [[ "$(sort -n <<<"$all" | head -n1)" == 1 && "$(sort -n <<<"$all" | tail -n1)" == $((2 * n)) ]]
}
check "two key drivers on one data folder hand out no code twice" key_drivers

# --- 3. the program started to its login window --------------------------------
# Wine maps each top-level window of the program to an X window of the same
# title. Before the login come the splash screen and the first start's
# progress; the login window is the one that then stays (8 s here).
program_window() { xdotool search --onlyvisible --name '^Örvényes$' 2>/dev/null | tail -n1; }

# Started on the display: found at its login window, with a screenshot of it
# once it is drawn.
start_to_login() {
    local folder="$WORK/start-display" pid waited=0 steady=0 id last="" shot
    cp -r "$PROGRAM" "$folder"
    env -u WINEQT_QPA_PLATFORM "$WINE64" "$folder/Orvenyes.exe" >"$folder.log" 2>&1 &
    pid=$!
    while ((waited++ < 120 && steady < 8)); do
        kill -0 "$pid" 2>/dev/null || break
        id="$(program_window)"
        if [[ -n "$id" && "$id" == "$last" ]]; then steady=$((steady + 1)); else steady=0; fi
        last="$id"
        sleep 1
    done
    local shown=1
    if ((steady >= 8)); then
        mkdir -p "$WIN_BUILD/screenshots"
        shot="$WIN_BUILD/screenshots/login-under-wine.png"
        for _ in $(seq 30); do
            import -window root "$shot"
            (($(identify -format '%k' "$shot") > 16)) && { shown=0; break; }
            sleep 1
        done
        printf '      login window after %d s; screenshot %s\n' "$waited" "$shot"
    else
        cat "$folder.log" >&2
    fi
    kill "$pid" 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true
    return "$shown"
}
check "Orvenyes.exe started on the display reaches its login window" start_to_login

# Started offscreen: a missing DLL or platform plugin ends it at once with a
# message; it must still be waiting at its login window after a while.
start_offscreen() {
    local folder="$WORK/start-offscreen" pid
    cp -r "$PROGRAM" "$folder"
    "$WINE64" "$folder/Orvenyes.exe" >"$folder.log" 2>&1 &
    pid=$!
    sleep 20
    if ! kill -0 "$pid" 2>/dev/null; then
        cat "$folder.log" >&2
        return 1
    fi
    kill "$pid" 2>/dev/null || true
    wineserver -k >/dev/null 2>&1 || true
}
check "Orvenyes.exe started offscreen keeps waiting at its login" start_offscreen

# --- 4. export-xml: the Windows file is the Linux file ------------------------
export_xml() {
    local dir="$WORK/export"
    mkdir -p "$dir/data"
    cp "$LINUX_PROGRAM/NETWORK/KMTCEGDB/LAPOK.MDB" "$LINUX_PROGRAM/NETWORK/KMTCEGDB/BLOKKOD.MDB" \
        "$dir/data/"
    chmod u+w "$dir/data/"*
    sqlite3 "$dir/data/LAPOK.MDB" <"$WIN_HERE/sample-register.sql"
    "$LINUX_PROGRAM/orvenyes-cli" export-xml --data-folder "$dir/data" --submission 3 \
        --out "$dir/linux.xml"
    "$WINE64" "$PROGRAM/orvenyes-cli.exe" export-xml --data-folder "$(winpath "$dir/data")" \
        --submission 3 --out "$(winpath "$dir/windows.xml")"
    printf '      %d bytes each\n' "$(stat -c %s "$dir/linux.xml")"
    cmp "$dir/linux.xml" "$dir/windows.xml"
}
check "orvenyes-cli.exe export-xml is byte-identical to the Linux file" export_xml

echo
echo "Windows: $passes passed, $failures failed"
((failures == 0)) || exit 1
# CI runs these tests only on a machine where they have passed once by hand:
# until then a half-made cache or a first run's trouble would fail every run.
date -u +%FT%TZ >"$WIN_TESTS_PASSED"
