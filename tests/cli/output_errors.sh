#!/bin/sh
# What tonvera-sheet does when its standard output cannot take the sheet: a full disk and a pipe
# whose reader has gone, with SIGPIPE as a shell leaves it and ignored by the caller.
#
#   output_errors.sh TONVERA_SHEET
set -u
sheet=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# expect WHAT STATUS STDERR: the last run's status and standard error.
expect() {
    got_status=$(cat "$dir/status")
    got_err=$(cat "$dir/err")
    if [ "$got_status" != "$2" ] || [ "$got_err" != "$3" ]; then
        printf 'FAIL %s: status %s, stderr "%s"; expected status %s, stderr "%s"\n' \
            "$1" "$got_status" "$got_err" "$2" "$3"
        failures=$((failures + 1))
    else
        printf 'ok   %s\n' "$1"
    fi
}

# Runs the command on file descriptor 4 as its standard output, a pipe whose only reader has
# opened it and closed it again before the command starts.
run_into_closed_pipe() {
    rm -f "$dir/fifo"
    mkfifo "$dir/fifo"
    (exec 3<"$dir/fifo") &
    exec 4>"$dir/fifo"
    wait
    "$@" >&4 2>"$dir/err"
    echo $? >"$dir/status"
    exec 4>&-
}

"$sheet" Dorycka C >/dev/full 2>"$dir/err"
echo $? >"$dir/status"
expect "full disk" 1 "tonvera-sheet: cannot write to standard output: No space left on device"

"$sheet" --svg --frets 24 Dorycka C >/dev/full 2>"$dir/err"
echo $? >"$dir/status"
expect "full disk, diagram" 1 \
    "tonvera-sheet: cannot write to standard output: No space left on device"

# A filter whose reader has gone ends quietly, killed by SIGPIPE (128 + 13). The signal's
# disposition is set for the program alone (coreutils' env), whatever the test was started with.
run_into_closed_pipe env --default-signal=PIPE "$sheet" --list
expect "closed pipe" 141 ""

# A caller that ignores SIGPIPE hands that on; the failed write is then reported.
run_into_closed_pipe env --ignore-signal=PIPE "$sheet" --list
expect "closed pipe, SIGPIPE ignored" 1 "tonvera-sheet: cannot write to standard output: Broken pipe"

[ "$failures" -eq 0 ]
