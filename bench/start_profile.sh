#!/bin/sh
# Where the window's start goes, in instructions counted by callgrind, against the bare Qt
# program: the same every run, so a change of a few per cent shows where window_bench's clock
# cannot see it. The decode of the neck picture runs on a thread of its own and is counted
# apart; minor page faults and peak memory are from an ordinary run.
#
# The image-format plugins are looked up once in either program: by Tonvera for its window icon
# (configureApplication), by the bare one for the menu bar's extension arrow (menuBar).
#
# Run: sh bench/start_profile.sh [build folder]   (needs valgrind; about half a minute)
set -eu
build=${1:-build}
bench=$build/bench
for program in start_tonvera start_bare; do
    [ -x "$bench/$program" ] || { echo "no $bench/$program: build the target window_bench" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

summary() { sed -n 's/^summary: //p' "$1"; }

for program in start_bare start_tonvera; do
    valgrind --tool=callgrind --separate-threads=yes \
        --callgrind-out-file="$work/$program.%p" "$bench/$program" >/dev/null 2>"$work/$program.log" ||
        { cat "$work/$program.log" >&2; exit 1; }
    /usr/bin/env time -f '%R %M' -o "$work/$program.time" "$bench/$program" >/dev/null 2>&1
done

# The first thread is the main one; any other is the picture's decode.
main_of() { summary "$(ls "$work/$1".*-01)"; }
others_of() {
    total=0
    for f in "$work/$1".*-0*; do
        case $f in *-01) ;; *) total=$((total + $(summary "$f"))) ;; esac
    done
    echo "$total"
}
bare_main=$(main_of start_bare)
main=$(main_of start_tonvera)
others=$(others_of start_tonvera)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
mega() { awk -v a="$1" 'BEGIN { printf "%6.1fM", a / 1e6 }'; }

echo "instructions to the first frame (callgrind)"
echo "  bare Qt program, main thread   $(mega "$bare_main")"
echo "  Tonvera, main thread           $(mega "$main")   x$(ratio "$main" "$bare_main")"
echo "  Tonvera, picture decode thread $(mega "$others")   (whole process x$(ratio $((main + others)) "$bare_main"))"
read -r bare_faults bare_kb <"$work/start_bare.time"
read -r faults kb <"$work/start_tonvera.time"
echo "minor page faults $faults against $bare_faults; peak memory $kb KB against $bare_kb KB (x$(ratio "$kb" "$bare_kb"))"

annotate() { callgrind_annotate --auto=no --inclusive=yes --threshold=100 "$(ls "$work/$1".*-01)" 2>/dev/null; }
annotate start_tonvera >"$work/tonvera.txt"
annotate start_bare >"$work/bare.txt"
# The inclusive count of the first function whose line holds $2.
count() { grep -F -m 1 -- "$2" "$1" | awk '{ gsub(",", "", $1); print $1 }'; }
row() { printf '  %-58s %s\n' "$1" "$(mega "${2:-0}")"; }

echo
echo "Tonvera's own steps (inclusive, main thread)"
row "configureApplication (icon, Qt's Polish texts)" "$(count "$work/tonvera.txt" 'configureApplication()')"
row "the main window" "$(count "$work/tonvera.txt" 'TForm1::TForm1(QWidget*)')"
row "  of it the font database, which the bare one fills in show" "$(count "$work/tonvera.txt" 'QFontDatabase::hasFamily(')"
row "  the nine labels (two bold sizes)" "$(count "$work/tonvera.txt" 'TForm1::createLabels()')"
row "  the three menus" "$(count "$work/tonvera.txt" 'TForm1::createMenus()')"
row "the About dialog" "$(count "$work/tonvera.txt" 'TForm2::TForm2(')"
echo
echo "Steps both take (inclusive, main thread): Tonvera, bare"
for step in '_dl_start ' 'QApplication::QApplication(' 'QMainWindow::menuBar()' 'QWidget::show()' \
    'QApplication::exec()'; do
    printf '  %-28s %s  %s\n' "$step" "$(mega "$(count "$work/tonvera.txt" "$step")")" \
        "$(mega "$(count "$work/bare.txt" "$step")")"
done
