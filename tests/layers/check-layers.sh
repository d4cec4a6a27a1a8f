#!/bin/sh
# Fails when a library includes a header of a layer above it, or when a Qt-free layer includes
# Qt. The layers, from the bottom: common <- model <- output, headless <- sound <- pipeline <- cli
# (with pdf, beside them on common),
# and ui.
# Usage: check-layers.sh SRC_DIR
set -eu
src=${1:?usage: check-layers.sh SRC_DIR}

# What each folder under src/ may include besides itself; a new folder must be placed here.
allowed() {
    case $1 in
    common) echo "" ;;
    model) echo "common" ;;
    output) echo "common model" ;;
    headless) echo "common model" ;;
    sound) echo "common model output" ;;
    pipeline) echo "common model output headless sound" ;;
    pdf) echo "common" ;;
    cli) echo "common model output headless sound pipeline pdf" ;;
    ui/column_menu | ui/neck) echo "common" ;;
    ui/page_export) echo "common pdf ui/cups" ;;
    ui/cups | ui/display) echo "common" ;;
    ui/window) echo "common model output headless ui/column_menu ui/neck ui/cups ui/display" ;;
    ui/app) echo "common model output headless ui/column_menu ui/neck ui/window ui/display" ;;
    ui/arkusze) echo "common model output headless sound pipeline ui/column_menu ui/page_export ui/display" ;;
    *) return 1 ;;
    esac
}
qt_free=" common model output headless sound pdf pipeline cli "

# One pass over every include line: "folder/file:line", read without a process per line.
status=0
cd "$src"
find . \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) -exec grep -H '^[[:space:]]*#[[:space:]]*include' {} + |
    sed 's|^\./||' > "${TMPDIR:-/tmp}/layers.$$" || true
while IFS= read -r line; do
    file=${line%%:*}
    dir=${file%/*}
    directive=${line#*:}
    if ! lower=$(allowed "$dir"); then
        echo "src/$dir: a folder with no place among the layers; add it to check-layers.sh"
        status=1
        continue
    fi
    case $directive in
    *'"'*/*'"'*)
        # Quoted includes with a folder name the layer they reach; bare ones stay in the folder.
        target=${directive#*\"}
        target=${target%\"*}
        target=${target%/*}
        ok=no
        for layer in $dir $lower; do
            [ "$target" = "$layer" ] && ok=yes
        done
        if [ $ok = no ]; then
            echo "$file reaches up to $target/ (src/$dir may use: ${lower:-nothing else})"
            status=1
        fi
        ;;
    *'<Q'*)
        case $qt_free in
        *" $dir "*)
            echo "$file includes Qt, but src/$dir is free of Qt"
            status=1
            ;;
        esac
        ;;
    esac
done < "${TMPDIR:-/tmp}/layers.$$"
rm -f "${TMPDIR:-/tmp}/layers.$$"
exit $status
