#!/bin/sh
# Builds the Debian package with cpack into a scratch folder and checks it as apt and a user
# would meet it, without installing it on this machine:
#   - one package, named as Debian names it, with the control fields we promise;
#   - Depends worked out from the programs: versioned, and naming the package of every shared
#     library the programs load, so it installs and starts on a clean Debian;
#   - owned by root, holding exactly the installed file list, programs stripped;
#   - lintian finds nothing to report, error or warning;
#   - unpacked, its tonvera-sheet runs and writes the same bytes as the one just built.
# Usage: check-deb.sh BUILD_DIR VERSION APP_ID ARKUSZE_ID "ICON SIZES" ARKUSZE_PROGRAM
#                     BUILT_TONVERA_SHEET
# ARKUSZE_PROGRAM is 1 when the build has the program tonvera-arkusze, 0 when it packs only its
# data files; then lintian is not asked whether its desktop entry starts a packaged program.
#
# cpack first brings the build up to date (its preinstall step), so the test runs alone.
set -u
build=$1
version=$2
id=$3
arkusze_id=$4
sizes=$5
arkusze_program=$6
built_sheet=$7
here=$(dirname "$0")

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-architecture readelf lintian; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing (run tools/install-deps)"
        exit 1
    fi
done

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tonvera-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# -B keeps cpack's staging folder (_CPack_Packages) and the package out of the build tree.
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    echo "cpack -G DEB failed:"
    cat "$scratch/cpack.log"
    for log in "$scratch"/out/_CPack_Packages/*/DEB/*.log; do
        [ -f "$log" ] && { echo "--- $log"; tail -n 40 "$log"; }
    done
    exit 1
fi

arch=$(dpkg --print-architecture)
expected_name=tonvera_${version}_$arch.deb
set -- "$scratch"/out/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "cpack was to write one .deb, it wrote: $*"
    cat "$scratch/cpack.log"
    exit 1
fi
deb=$1
[ "$(basename "$deb")" = "$expected_name" ] ||
    fail "the package is called $(basename "$deb"), not $expected_name"

if ! dpkg-deb -I "$deb" >"$scratch/info" 2>&1; then
    echo "dpkg-deb -I $deb failed:"
    cat "$scratch/info"
    exit 1
fi
field() { dpkg-deb -f "$deb" "$1"; }

# Each line: a control field and the value it must have.
while IFS='|' read -r name want; do
    got=$(field "$name")
    [ "$got" = "$want" ] || fail "$name is '$got', not '$want'"
done <<EOF
Package|tonvera
Version|$version
Architecture|$arch
Maintainer|Zespół Tonvera <kontakt@tonvera.example>
Section|sound
EOF
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -gt 1 ] ||
    fail "Description has a summary line but no long description: '$description'"

depends=$(field Depends)
if [ -z "$depends" ]; then
    fail "Depends is empty"
fi
depends_names=" $(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | tr '\n' ' ')"
for needed in libc6 libqt6widgets6 fonts-liberation2 qt6-translations-l10n libcups2; do
    case $depends_names in
        *" $needed "*) ;;
        *) fail "Depends lacks $needed: $depends" ;;
    esac
done
# Recommends, one entry (a package or alternatives) a line.
recommends=$(field Recommends)
recommended=$(printf '%s\n' "$recommends" | tr ',' '\n' | sed 's/^ *//; s/ *$//')
# The Wayland platform plugin is loaded at run time, never linked, so dpkg-shlibdeps cannot know
# it. A General MIDI SoundFont is recommended, not needed: --wav can be given one of its own.
# Tonvera Arkusze opens librsvg and cairo to export or print a page, libpulse-simple to play.
for entry in 'qt6-wayland' 'timgm6mb-soundfont | sf2-soundfont-gm' librsvg2-2 libcairo2 libpulse0; do
    printf '%s\n' "$recommended" | grep -qxF "$entry" || fail "Recommends lacks '$entry': '$recommends'"
done
# The synthesiser, opened by tonvera-sheet for --wav alone and so unseen by dpkg-shlibdeps, is
# recommended by hand, with the version its functions need.
printf '%s\n' "$recommended" | grep -qx 'libfluidsynth3 (>= [0-9][0-9.]*)' ||
    fail "Recommends lacks 'libfluidsynth3 (>= version)': '$recommends'"

if ! dpkg-deb -c "$deb" >"$scratch/contents" 2>&1; then
    echo "dpkg-deb -c $deb failed:"
    cat "$scratch/contents"
    exit 1
fi
not_root=$(awk '$2 != "root/root"' "$scratch/contents")
[ -z "$not_root" ] || fail "entries not owned by root/root:
$not_root"
awk '$1 !~ /^d/ { print $6 }' "$scratch/contents" | sed 's|^\./usr/||' | LC_ALL=C sort >"$scratch/files"
sh "$here/expected-files.sh" "$id" "$arkusze_id" "$sizes" "$arkusze_program" >"$scratch/expected"
if ! cmp -s "$scratch/expected" "$scratch/files"; then
    fail "the package's files differ from the expected ones (- expected, + packaged):"
    diff -u "$scratch/expected" "$scratch/files" | tail -n +3
fi

# lintian's --fail-on still prints every tag; an override needs its reason in the override file.
# Without the worksheet program its desktop entry names a command the package lacks.
suppressed=
if [ "$arkusze_program" != 1 ]; then
    suppressed=desktop-command-not-in-package
    echo "note: no tonvera-arkusze in this build: lintian leaves out $suppressed"
fi
if ! lintian --tag-display-limit 0 --fail-on error,warning ${suppressed:+--suppress-tags "$suppressed"} "$deb" >"$scratch/lintian" 2>&1; then
    fail "lintian reports on the package:
$(grep -v 'running with root privileges' "$scratch/lintian")"
fi

root=$scratch/root
if ! dpkg-deb -x "$deb" "$root" 2>"$scratch/x.err"; then
    echo "dpkg-deb -x $deb failed: $(cat "$scratch/x.err")"
    exit 1
fi

linked_owners=" "
programs="tonvera tonvera-sheet"
[ "$arkusze_program" = 1 ] && programs="$programs tonvera-arkusze"
for program in $programs; do
    binary=$root/usr/bin/$program
    [ -x "$binary" ] || { fail "usr/bin/$program is missing or not executable"; continue; }
    if readelf -S "$binary" | grep -q '\.debug_info'; then
        fail "usr/bin/$program still carries debug information"
    fi
    sonames=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    # The synthesiser and the GLib it brings are opened by tonvera-sheet for --wav alone, and
    # libpulse by the player when it plays: linked, they and the sixty libraries they need were
    # loaded at every run.
    for soname in $(printf '%s\n' "$sonames" | grep '^libfluidsynth\|^libglib\|^libpulse'); do
        fail "usr/bin/$program links $soname, which is to be opened only when it plays"
    done
    # libcups and the libraries it needs are opened only when a print job is checked: linked,
    # they were loaded at every start.
    if [ "$program" = tonvera ] && printf '%s\n' "$sonames" | grep -q '^libcups'; then
        fail "usr/bin/tonvera links libcups, which it should open only to check a print job"
    fi
    # The worksheet program opens librsvg, cairo and libcups when a page is exported or
    # printed; linked, they would be loaded at every start.
    if [ "$program" = tonvera-arkusze ] &&
        printf '%s\n' "$sonames" | grep -Eq '^(librsvg|libcairo\.|libcups)'; then
        fail "usr/bin/tonvera-arkusze links $(printf '%s\n' "$sonames" | grep -E '^(librsvg|libcairo\.|libcups)' | tr '\n' ' ')which it should open only to export or print"
    fi
    # Every library the program loads must come from a package that Depends names.
    for soname in $sonames; do
        # Looked up in the programs' own multiarch folder: a 32-bit libc6-i386 also holds a
        # libm.so.6, and that package would not make the program start.
        owner=$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -n 1 | sed 's/[:,].*//')
        if [ -z "$owner" ]; then
            fail "$program needs $soname, which no installed Debian package holds"
            continue
        fi
        linked_owners="$linked_owners$owner "
        case $depends_names in
            *" $owner "*) ;;
            *) fail "$program needs $soname from $owner, which Depends does not name: $depends" ;;
        esac
    done
done

# dpkg-shlibdeps writes every dependency with the lowest version that has the symbols used, and
# the packages added by hand carry one too. Only a linked library whose symbols file dates every
# symbol used to its first version (libxcb1) comes without one.
for dependency in $(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ *$//' | tr ' ' '~'); do
    case $dependency in
        *'~(>=~'*')') ;;
        *'~'*) fail "Depends entry '$(echo "$dependency" | tr '~' ' ')' is not of the form 'package (>= version)'" ;;
        *)
            case $linked_owners in
                *" $dependency "*) ;;
                *) fail "Depends entry '$dependency' has no version and no program links a library of it: not from dpkg-shlibdeps?" ;;
            esac
            ;;
    esac
done

sheet=$root/usr/bin/tonvera-sheet
if [ -x "$sheet" ]; then
    if ! (cd "$scratch" && "$sheet" --list) >"$scratch/list" 2>"$scratch/list.err"; then
        fail "the packaged tonvera-sheet --list failed: $(cat "$scratch/list.err")"
    fi
    lines=$(wc -l <"$scratch/list")
    first=$(head -n 1 "$scratch/list")
    [ "$lines" -eq 62 ] || fail "the packaged tonvera-sheet --list printed $lines lines, not 62"
    [ "$first" = Dur ] || fail "the packaged tonvera-sheet --list starts with '$first', not 'Dur'"

    # Stripping must not change what the program writes.
    "$sheet" --cp1250 Dorycka C >"$scratch/packaged.txt" 2>&1
    "$built_sheet" --cp1250 Dorycka C >"$scratch/built.txt" 2>&1
    [ -s "$scratch/built.txt" ] && cmp -s "$scratch/built.txt" "$scratch/packaged.txt" ||
        fail "the packaged and the built tonvera-sheet write different sheets for Dorycka C"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of $(basename "$deb") failed. dpkg-deb -I says:"
    cat "$scratch/info"
    exit 1
fi
echo "$(basename "$deb"): fields, Depends, contents and the unpacked tonvera-sheet as expected"
sed -n 's/^ Depends: /Depends: /p' "$scratch/info"
