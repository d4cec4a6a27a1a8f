#!/bin/sh
# Formats a manual page the way man-db shows it and fails on any groff or man warning, and
# unless its NAME section gives whatis/apropos an entry "<page name> - <summary>".
# Plain --warnings reports only undefined macros; =w turns on every groff warning, which
# also catches unknown escapes and characters and impossible indents.
set -u
page=$1
name=$(basename "$page" .1)
for tool in man lexgrog; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing (package man-db; run tools/install-deps)"
        exit 1
    fi
done
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 0 ] || [ -n "$warnings" ]; then
    echo "man --warnings=w -l $page (exit $status):"
    echo "$warnings"
    exit 1
fi
whatis=$(lexgrog "$page" 2>&1)
case $whatis in
    *"\"$name - "?*) echo "$whatis" ;;
    *)
        echo "lexgrog finds no whatis entry for $name in $page:"
        echo "$whatis"
        exit 1
        ;;
esac
