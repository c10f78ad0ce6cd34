#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted by the repository's
# .clang-format; with --fix it formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
findings=$(mktemp)
trap 'rm -f "$findings"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$findings"; then
    grep -E '^[^ ].*: (error|warning):' "$findings" | cut -d: -f1 | sort -u |
        sed 's/^/Nincs formázva: /'
    echo "Formázás: tools/check-format.sh --fix" >&2
    exit 1
fi
