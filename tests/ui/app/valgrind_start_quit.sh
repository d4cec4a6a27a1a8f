#!/bin/sh
# Starts the program under valgrind in a private X server, waits for its window, quits it the
# way a user does from the keyboard (Alt+P opens "Program", K is "Koniec"), and fails on any
# memory error valgrind reports.
#   valgrind_start_quit.sh <tonvera> <suppressions>
set -eu
program=$1
suppressions=$2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tonvera-valgrind.XXXXXX")
server=""
child=""
cleanup() {
    [ -n "$child" ] && kill "$child" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# The server picks a free display itself and names it once it accepts connections, so there is
# neither a race for the display number nor a guess at when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
for _ in $(seq 1 100); do
    [ -s "$scratch/display" ] && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start:"; cat "$scratch/xvfb.log"; exit 1; }
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "Xvfb named no display"; cat "$scratch/xvfb.log"; exit 1; }
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY

log="$scratch/valgrind.log"
valgrind --error-exitcode=1 --track-origins=yes --suppressions="$suppressions" \
    --log-file="$log" "$program" &
child=$!

window=""
for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name "^Tonvera\$" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    if ! kill -0 "$child" 2>/dev/null; then
        echo "the program ended before its window appeared"; cat "$log"; exit 1
    fi
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "the window did not appear"; cat "$log"; exit 1
fi
sleep 1

# Under valgrind the program is slow to open its menu, so the keys are tried again, with more
# patience each time, until it has ended.
for patience in 1 2 4 8 16; do
    xdotool windowfocus --sync "$window" key alt+p 2>/dev/null || true
    sleep "$patience"
    xdotool key k
    for _ in $(seq 1 $((patience * 10))); do
        kill -0 "$child" 2>/dev/null || break 2
        sleep 0.5
    done
    xdotool key Escape Escape 2>/dev/null || true
done
if kill -0 "$child" 2>/dev/null; then
    echo "Alt+P, K did not end the program"; cat "$log"; exit 1
fi

status=0
wait "$child" || status=$?
child=""
grep -E "ERROR SUMMARY|definitely lost|Invalid|uninitialised" "$log" || true
if [ "$status" -ne 0 ]; then
    echo "valgrind exit status $status"; cat "$log"
fi
exit "$status"
