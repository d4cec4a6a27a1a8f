#!/bin/sh
# Starts the program under valgrind in a private X server, waits for its window, quits it the
# way a user does from the keyboard (Alt+P opens "Program", K is "Koniec"), and fails on any
# memory error valgrind reports.
#   valgrind_start_quit.sh <tonvera> <suppressions>
set -eu
program=$1
suppressions=$2
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -eu -c '
    program=$1
    suppressions=$2
    log=$(mktemp)
    valgrind --error-exitcode=1 --track-origins=yes --suppressions="$suppressions" --log-file="$log" "$program" &
    child=$!
    window=""
    for _ in $(seq 1 600); do
        window=$(xdotool search --onlyvisible --name "^Tonvera\$" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        echo "the window did not appear"; kill "$child"; cat "$log"; exit 1
    fi
    sleep 1
    # Under valgrind the program is slow to open its menu, so the keys are tried again, with
    # more patience each time, until it has ended.
    for patience in 1 2 4 8 16; do
        xdotool windowfocus --sync "$window" key alt+p
        sleep "$patience"
        xdotool key k
        for _ in $(seq 1 $((patience * 10))); do
            kill -0 "$child" 2>/dev/null || break 2
            sleep 0.5
        done
        xdotool key Escape Escape 2>/dev/null || true
    done
    if kill -0 "$child" 2>/dev/null; then
        echo "Alt+P, K did not end the program"; kill "$child"; cat "$log"; exit 1
    fi
    status=0
    wait "$child" || status=$?
    grep -E "ERROR SUMMARY|definitely lost|Invalid|uninitialised" "$log" || true
    if [ "$status" -ne 0 ]; then
        echo "valgrind exit status $status"; cat "$log"
    fi
    rm -f "$log"
    exit "$status"
' sh "$program" "$suppressions"
