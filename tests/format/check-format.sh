#!/bin/sh
# Fails on any C++ file of the project that differs from the house style in .clang-format, and
# names each one with the first of its differences.
# Usage: check-format.sh SOURCE_DIR
set -u
root=$1
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is missing (run tools/install-deps)"
    exit 1
fi
cd "$root" || exit 1
files=$(find src tests tools bench -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
[ -n "$files" ] || { echo "no C++ files found under $root"; exit 1; }
status=0
for file in $files; do
    if ! clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "not formatted: $file"
        clang-format --style=file --dry-run "$file" 2>&1 | head -n 3 | sed 's/^/    /'
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "$(echo "$files" | wc -l) files as .clang-format wants them"
[ "$status" -eq 0 ] || echo "run: clang-format -i <file> (or on all of them) and commit"
exit "$status"
