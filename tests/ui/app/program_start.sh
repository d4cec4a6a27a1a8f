#!/bin/sh
# A window program (`tonvera`, `tonvera-arkusze`) before it has a window: --help and --version
# answer without a display, and with no display to use the program says so in one line, under
# its own name, and exits 1 instead of aborting.
# Usage: program_start.sh PROGRAM VERSION
set -u
program=$1
version=$2
prog=$(basename "$program")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tonvera-start.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

# Each case: a name | the environment (env arguments) | the program's arguments | the exit
# status | a text its one line of standard error must hold ("" = standard error stays empty)
# | a text standard output must hold ("" = standard output stays empty).
while IFS='|' read -r name environment arguments status stderr_has stdout_has; do
    # shellcheck disable=SC2086 # the fields are word lists on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $environment \
        timeout 20 "$program" $arguments >"$scratch/out" 2>"$scratch/err"
    got=$?
    out_lines=$(wc -l <"$scratch/out")
    err_lines=$(wc -l <"$scratch/err")
    problem=
    [ "$got" -eq "$status" ] || problem="exit status $got, not $status"
    if [ -z "$stderr_has" ]; then
        [ "$err_lines" -eq 0 ] || problem="$problem; wrote to standard error"
    else
        [ "$err_lines" -eq 1 ] || problem="$problem; $err_lines lines on standard error, not one"
        grep -qF -- "$stderr_has" "$scratch/err" || problem="$problem; no '$stderr_has' on standard error"
    fi
    if [ -z "$stdout_has" ]; then
        [ "$out_lines" -eq 0 ] || problem="$problem; wrote to standard output"
    else
        grep -qF -- "$stdout_has" "$scratch/out" || problem="$problem; no '$stdout_has' on standard output"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL $name: ${problem#; }"
        sed 's/^/    stderr: /' "$scratch/err"
        sed 's/^/    stdout: /' "$scratch/out" | head -n 5
        failures=$((failures + 1))
    fi
done <<EOF
no display at all|||1|$prog: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)|
a display nobody serves|DISPLAY=:197||1|$prog: no display to open the window on (DISPLAY=:197|
a Wayland socket nobody serves|WAYLAND_DISPLAY=tonvera-nowhere XDG_RUNTIME_DIR=$scratch||1|WAYLAND_DISPLAY=tonvera-nowhere|
help without a display||--help|0||Usage: $prog
version without a display||--version|0||$prog $version
help among other words||--foo --help bar|0||--version
EOF
[ "$failures" -eq 0 ] || exit 1
echo "every start-up case as expected"
