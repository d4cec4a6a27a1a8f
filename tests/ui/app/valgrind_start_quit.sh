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
    if [ -n "$child" ]; then
        kill "$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
    fi
    # The server is waited for, so that it has let go of its display before anything else
    # (the next run of this test) looks for a free one.
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
# What went wrong on the X server's side, when the program could not use it.
server_log() {
    echo "--- Xvfb:"
    cat "$scratch/xvfb.log"
}

# The server picks a free display itself and names it once it accepts connections, so there is
# neither a race for the display number nor a guess at when it is ready.
# -noreset: by default an X server resets itself whenever its last client leaves, and the reset
# drops every connection still being set up. xdotool below connects and leaves again and again
# while the program, slow under valgrind, is still connecting; a reset in between would end
# the program at once with "could not connect to display".
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" \
    2>"$scratch/xvfb.log" &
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
        echo "the program ended before its window appeared"; cat "$log"; server_log; exit 1
    fi
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "the window did not appear"; cat "$log"; server_log; exit 1
fi
sleep 1

# Under valgrind, and more so on a busy machine, the program takes seconds to open its menu.
# Each key therefore waits for the program rather than for a clock: K is pressed only once the
# "Program" menu is on screen (a second visible window of the program), and a round that finds
# no menu is closed with Escape and tried again.
windows_shown() {
    xdotool search --onlyvisible --pid "$child" 2>/dev/null | wc -l
}
wait_until() { # <seconds> <command...>: false when the time ran out or the program ended
    limit=$(($1 * 5))
    shift
    for _ in $(seq 1 "$limit"); do
        "$@" && return 0
        kill -0 "$child" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}
menu_open() { [ "$(windows_shown)" -gt 1 ]; }
ended() { ! kill -0 "$child" 2>/dev/null; }
for _ in 1 2 3; do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key alt+p 2>/dev/null || true
    if wait_until 90 menu_open; then
        xdotool key k 2>/dev/null || true
        wait_until 90 ended || true
    fi
    ended && break
    xdotool key Escape Escape 2>/dev/null || true
done
if ! ended; then
    echo "Alt+P, K did not end the program"; cat "$log"; server_log; exit 1
fi

status=0
wait "$child" || status=$?
child=""
grep -E "ERROR SUMMARY|definitely lost|Invalid|uninitialised" "$log" || true
if [ "$status" -ne 0 ]; then
    echo "valgrind exit status $status"; cat "$log"
fi
exit "$status"
