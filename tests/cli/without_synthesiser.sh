#!/bin/sh
# tonvera-sheet on a machine without libfluidsynth3: --wav says so in one line that names the
# package to install, and ends with status 1; everything else works as with the library.
#
#   without_synthesiser.sh TONVERA_SHEET TONVERA_SHEET_WITHOUT_SYNTHESISER
#
# The second program is tonvera-sheet built to open a library name that no system has, which
# is what a missing libfluidsynth3 looks like to it.
set -u
sheet=$1
without=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() {
    printf 'FAIL %s\n' "$*"
    failures=$((failures + 1))
}

# --wav, with the SoundFont found and with one named.
for soundfont in "" /usr/share/sounds/sf2/TimGM6mb.sf2; do
    what="--wav${soundfont:+ --soundfont $soundfont}"
    "$without" --wav ${soundfont:+--soundfont "$soundfont"} Dorycka D >"$dir/out" 2>"$dir/err"
    status=$?
    err=$(cat "$dir/err")
    [ "$status" -eq 1 ] || fail "$what: status $status, not 1"
    [ ! -s "$dir/out" ] || fail "$what: $(wc -c <"$dir/out") bytes on standard output"
    [ "$(wc -l <"$dir/err")" -eq 1 ] || fail "$what: standard error is not one line: $err"
    case $err in
        "tonvera-sheet: "*libfluidsynth-not-installed.so.3*"install the Debian package libfluidsynth3") ;;
        *) fail "$what: the line does not name the library and the package: $err" ;;
    esac
done

# Without the synthesiser, every other task writes what the program with it writes.
for args in "Dorycka D" "--svg Dorycka A" "--midi Dorycka D" "--find C E G"; do
    # shellcheck disable=SC2086
    "$sheet" $args >"$dir/expected" 2>&1
    # shellcheck disable=SC2086
    "$without" $args >"$dir/got" 2>"$dir/err"
    status=$?
    [ "$status" -eq 0 ] && [ ! -s "$dir/err" ] ||
        fail "$args: status $status, standard error: $(cat "$dir/err")"
    [ -s "$dir/expected" ] && cmp -s "$dir/expected" "$dir/got" ||
        fail "$args: writes other bytes than with the synthesiser"
done

[ "$failures" -eq 0 ] && echo "without libfluidsynth, only --wav fails, and says what to install"
