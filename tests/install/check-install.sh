#!/bin/sh
# Installs the build into a scratch prefix, as a packager or `sudo cmake --install` would, and
# checks the tree a user ends up with:
#   - exactly the expected files, nothing missing and nothing extra (no helper program,
#     static library or header sneaks in);
#   - the icons really are N x N pixels where the theme says so, the scalable one a square SVG;
#   - the manual pages are valid gzip files holding the pages of data/;
#   - the desktop entry, the metainfo and the icons name each other and the programs;
#   - the installed tonvera-sheet runs on its own and its --help options are all in its manual.
# Usage: check-install.sh BUILD_DIR DATA_DIR APP_ID "ICON SIZES"
set -u
build=$1
data=$2
id=$3
sizes=$4

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tonvera-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
prefix=$root/usr

if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    echo "cmake --install $build --prefix $prefix failed:"
    cat "$scratch/install.log"
    exit 1
fi

here=$(dirname "$0")
sh "$here/expected-files.sh" "$id" "$sizes" >"$scratch/expected"
(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/installed"
if ! cmp -s "$scratch/expected" "$scratch/installed"; then
    fail "the installed files differ from the expected ones (- expected, + installed):"
    diff -u "$scratch/expected" "$scratch/installed" | tail -n +3
fi

for program in tonvera tonvera-sheet tonvera-arkusze; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

# A PNG's width and height are the big-endian 32-bit numbers at bytes 16 and 20.
for size in $sizes; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || continue
    set -- $(od -An -tu1 -j16 -N8 "$icon")
    if [ $# -ne 8 ]; then
        fail "$icon is too short to be a PNG"
        continue
    fi
    width=$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))
    height=$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))
    if [ "$width" -ne "$size" ] || [ "$height" -ne "$size" ]; then
        fail "$icon is ${width}x${height} pixels, installed as ${size}x${size}"
    fi
done

# The scalable icon: an SVG document whose drawing area is square.
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
if [ -f "$svg" ]; then
    view_box=$(sed -n 's/.*viewBox="\([^"]*\)".*/\1/p' "$svg" | head -n 1)
    set -- $view_box
    if ! grep -q '<svg' "$svg" || [ $# -ne 4 ] || [ "$3" != "$4" ]; then
        fail "$svg is no square SVG picture (viewBox '$view_box')"
    fi
fi

for page in tonvera.1 tonvera-sheet.1 tonvera-arkusze.1; do
    gz=$prefix/share/man/man1/$page.gz
    [ -f "$gz" ] || continue
    if ! gzip -t "$gz" 2>"$scratch/gzip.err"; then
        fail "$gz is not a valid gzip file: $(cat "$scratch/gzip.err")"
    elif ! gzip -dc "$gz" | cmp -s - "$data/$page"; then
        fail "$gz does not hold $data/$page (a stale build output?)"
    fi
done

# The desktop entry starts an installed program and shows an installed icon; the metainfo
# launches the installed desktop entry and lists only installed programs.
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ -f "$desktop" ]; then
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -n "$exec_program" ] && [ -x "$prefix/bin/$exec_program" ] ||
        fail "the desktop entry's Exec=$exec_program is no installed program"
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ -n "$icon_name" ] && ls "$prefix"/share/icons/hicolor/*/apps/"$icon_name.png" >/dev/null 2>&1 ||
        fail "the desktop entry's Icon=$icon_name has no installed icon"
fi
if [ -f "$metainfo" ]; then
    binaries=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
    [ -n "$binaries" ] || fail "the metainfo provides no binary"
    for binary in $binaries; do
        [ -x "$prefix/bin/$binary" ] || fail "the metainfo provides $binary, which is not installed"
    done
    # Checks the launchable against the installed desktop entry, among the metainfo rules.
    if ! appstreamcli validate-tree --no-net --no-color "$root" >"$scratch/tree.log" 2>&1; then
        fail "appstreamcli validate-tree rejects the installed tree:"
        cat "$scratch/tree.log"
    fi
fi

# The installed program, with nothing from the build tree.
sheet=$prefix/bin/tonvera-sheet
if [ -x "$sheet" ]; then
    if ! (cd "$scratch" && env -u LD_LIBRARY_PATH "$sheet" --list) >"$scratch/list" 2>"$scratch/list.err"; then
        fail "$sheet --list failed: $(cat "$scratch/list.err")"
    fi
    lines=$(wc -l <"$scratch/list")
    first=$(head -n 1 "$scratch/list")
    [ "$lines" -eq 62 ] || fail "$sheet --list printed $lines lines, not 62"
    [ "$first" = Dur ] || fail "$sheet --list starts with '$first', not 'Dur'"

    man_text=$(gzip -dc "$prefix/share/man/man1/tonvera-sheet.1.gz" 2>/dev/null |
        LC_ALL=C.UTF-8 MANWIDTH=200 man -l - 2>/dev/null)
    options=$("$sheet" --help | grep -o -- '--[a-z0-9][a-z0-9-]*' | sort -u)
    [ -n "$options" ] || fail "$sheet --help names no option"
    for option in $options; do
        printf '%s\n' "$man_text" | grep -q -- "$option" ||
            fail "tonvera-sheet --help names $option, its manual page does not"
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the installed tree failed; cmake --install said:"
    cat "$scratch/install.log"
    exit 1
fi
echo "installed into a scratch prefix: $(wc -l <"$scratch/installed") files, all as expected"
