#!/bin/sh
# Starts the program under a real window manager (openbox) in a private X server and checks
# what the window manager sees: the windows' titles as it shows them, and where it put their
# frames. Opens the About dialog with Alt+P, O, closes it with Escape and quits with Alt+P, K.
# All of it at each device pixel ratio in the table at the end: at 2 (QT_SCALE_FACTOR=2) the X
# server and openbox count native pixels, twice as many as the logical ones the windows are
# designed in, and the screen has twice the pixels so that it is as large in logical ones.
#   window_manager.sh <tonvera>
set -eu
program=$1

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tonvera-wm.XXXXXX")
scale=""
server=""
manager=""
child=""
stop_session() {
    for pid in $child $manager $server; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    child=""
    manager=""
    server=""
}
cleanup() {
    stop_session
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL (device pixel ratio $scale): $*"
    exit 1
}

# visible_window <title> [tenths of a second]: the id of the visible window of exactly that
# title, once shown.
visible_window() {
    for _ in $(seq 1 "${2:-300}"); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$child" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# frame <window>: "x y width height" of the window's outer frame in logical pixels, from the
# client area that xwininfo reports and the frame extents the window manager announces.
frame() {
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || { echo "unframed"; return; }
    xwininfo -id "$1" | awk -v e="$extents" -v s="$scale" '
        BEGIN { split(e, f, ","); l = f[1]; r = f[2]; t = f[3]; b = f[4] }
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print (x - l) / s, (y - t) / s, (w + l + r) / s, (h + t + b) / s }'
}

# expect_frame <window> <what> <awk condition on x y w h>: waits for the window manager to show
# the frame so, since the program places its windows again once they are framed. near(a, b):
# equal at a ratio of 1. At 2 openbox's borders of one native pixel are half a logical one,
# and each counts as a whole one in the window's logical geometry: a frame may stand half a
# logical pixel off, and be one smaller.
expect_frame() {
    for _ in $(seq 1 100); do
        seen=$(frame "$1")
        echo "$seen" | awk -v s="$scale" "function near(a, b) { d = s > 1; return a - b <= d && b - a <= d }
            { x = \$1; y = \$2; w = \$3; h = \$4 } $3 { ok = 1 } END { exit !ok }" && return 0
        sleep 0.1
    done
    fail "$2: frame (x y width height, logical pixels) is '$seen'"
}

title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

# check_at_scale <device pixel ratio>: one session, from starting the X server to the
# program's end.
check_at_scale() {
    scale=$1
    # The server picks a free display and names it once it accepts connections. -noreset: an X
    # server resets itself whenever its last client leaves, and a client connecting during the
    # reset is turned away; here xprop comes and goes while openbox connects.
    Xvfb -displayfd 3 -noreset -screen 0 "$((1280 * scale))x$((1024 * scale))x24" -nolisten tcp \
        3>"$scratch/display.$scale" 2>"$scratch/xvfb.log" &
    server=$!
    for _ in $(seq 1 100); do
        [ -s "$scratch/display.$scale" ] && break
        kill -0 "$server" 2>/dev/null || { cat "$scratch/xvfb.log"; fail "Xvfb did not start"; }
        sleep 0.1
    done
    [ -s "$scratch/display.$scale" ] || fail "Xvfb named no display"
    DISPLAY=":$(cat "$scratch/display.$scale")"
    export DISPLAY

    # openbox reads no user configuration here, and is ready once it names itself on the root.
    HOME=$scratch XDG_CONFIG_HOME=$scratch openbox >"$scratch/openbox.log" 2>&1 &
    manager=$!
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$manager" 2>/dev/null ||
            { cat "$scratch/openbox.log"; fail "openbox did not start"; }
        sleep 0.1
    done

    QT_SCALE_FACTOR=$scale "$program" >"$scratch/program.log" 2>&1 &
    child=$!

    main=$(visible_window "Tonvera") ||
        { cat "$scratch/program.log"; fail "the main window did not appear"; }
    [ "$(title "$main")" = "Tonvera" ] || fail "main window title '$(title "$main")'"
    # The designed place is the frame's; the client area below the title bar stays 992 wide.
    expect_frame "$main" "main window" 'near(x, 13) && near(y, 180)'
    client_width=$(xwininfo -id "$main" | awk -v s="$scale" '/^ *Width:/ { print $NF / s }')
    [ "$client_width" = 992 ] || fail "main window client width $client_width"

    # On a slow machine the menu may open late: the keys are tried again with more patience.
    about=""
    for patience in 1 2 4; do
        xdotool windowfocus --sync "$main" key alt+p
        sleep "$patience"
        xdotool key o
        about=$(visible_window "O programie\\.\\.\\." $((patience * 30))) && break
        xdotool key Escape Escape 2>/dev/null || true
    done
    [ -n "$about" ] ||
        fail "no window titled exactly 'O programie...' (titles: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
    # Its outer size is designed too: the client area is what the frame leaves of it.
    expect_frame "$about" "About dialog" \
        'near(x, 379) && near(y, 264) && near(w, 281) && near(h, 168)'

    xdotool windowfocus --sync "$about" key Escape
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "^O programie" >/dev/null 2>&1 || break
        sleep 0.1
    done
    for patience in 1 2 4; do
        xdotool windowfocus --sync "$main" key alt+p
        sleep "$patience"
        xdotool key k
        for _ in $(seq 1 $((patience * 30))); do
            kill -0 "$child" 2>/dev/null || break 2
            sleep 0.1
        done
        xdotool key Escape Escape 2>/dev/null || true
    done
    kill -0 "$child" 2>/dev/null && fail "Alt+P, K did not end the program"
    status=0
    wait "$child" || status=$?
    [ "$status" -eq 0 ] || { cat "$scratch/program.log"; fail "the program ended with status $status"; }
    child=""
    stop_session
}

for ratio in 1 2; do
    check_at_scale "$ratio"
done
echo "PASS: titles and frames as the window manager sees them, at device pixel ratios 1 and 2"
