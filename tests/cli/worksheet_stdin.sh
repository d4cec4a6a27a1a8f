#!/bin/sh
# tonvera-sheet --worksheet - reads the page from standard input: the same bytes as the file
# named, and a refused file leaves standard output empty with status 2.
# Usage: worksheet_stdin.sh TONVERA_SHEET WORKSHEET_FILE
set -u
sheet=$1
file=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$sheet" --worksheet "$file" > "$work/named.svg" || fail "the file named was refused"
"$sheet" --worksheet - < "$file" > "$work/stdin.svg" || fail "standard input was refused"
[ -s "$work/named.svg" ] || fail "no page for the file named"
cmp -s "$work/named.svg" "$work/stdin.svg" || fail "standard input drew another page"

printf 'tonvera-worksheet 1\nJońska A\nDorycka D --fret 5\n' |
    "$sheet" --worksheet - > "$work/bad.svg" 2> "$work/bad.err"
status=$?
[ "$status" -eq 2 ] || fail "a bad line ended with status $status, not 2"
[ ! -s "$work/bad.svg" ] || fail "a refused worksheet wrote to standard output"
grep -q '^tonvera-sheet: standard input:3: unknown option "--fret"' "$work/bad.err" ||
    fail "the refusal does not name line 3 of standard input: $(cat "$work/bad.err")"
echo "ok"
