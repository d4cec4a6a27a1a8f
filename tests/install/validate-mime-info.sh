#!/bin/sh
# Fails unless the shared MIME info file builds a MIME database without a single remark and the
# database gives its type the glob, the magic and the comments it promises. Debian ships no
# schema of the format; update-mime-database is what desktops run on the file, so it decides.
# Usage: validate-mime-info.sh MIME_XML TYPE GLOB MAGIC POLISH_COMMENT
set -u
xml=$1
type=$2
glob=$3
magic=$4
polish=$5
for tool in xmllint update-mime-database; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing (packages libxml2-utils, shared-mime-info; run tools/install-deps)"
        exit 1
    fi
done
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tonvera-mime.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

xmllint --noout "$xml" || exit 1
mkdir -p "$scratch/mime/packages"
cp "$xml" "$scratch/mime/packages/"
# Run as if the scratch folder were where desktops look, which it says nothing about then.
report=$(XDG_DATA_HOME=$scratch XDG_DATA_DIRS=$scratch update-mime-database "$scratch/mime" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
    echo "update-mime-database (exit $status):"
    echo "$report"
    exit 1
fi

# globs2: "weight:type:pattern" a line.
cut -d: -f2- "$scratch/mime/globs2" | grep -qxF "$type:$glob" ||
    fail "the database has no glob $glob for $type: $(cat "$scratch/mime/globs2")"
# magic: a section "[priority:type]", then each match as ">offset=", two bytes of length and
# the bytes themselves. The database holds this one type only.
grep -aq "^\[[0-9]*:$type\]\$" "$scratch/mime/magic" ||
    fail "the database has no magic for $type"
LC_ALL=C grep -aqx ">0=..$magic" "$scratch/mime/magic" ||
    fail "the magic of $type is not '$magic' at the start of the file"
entry=$scratch/mime/$type.xml
if [ ! -f "$entry" ]; then
    fail "the database has no entry $type.xml"
else
    grep -qF "<comment xml:lang=\"pl\">$polish</comment>" "$entry" ||
        fail "$type has no Polish comment '$polish': $(cat "$entry")"
    grep -q '<comment>[^<]' "$entry" || fail "$type has no comment in English"
fi
[ "$failures" -eq 0 ] || exit 1
echo "$xml: $type, $glob and '$magic' in a MIME database built without a remark"
