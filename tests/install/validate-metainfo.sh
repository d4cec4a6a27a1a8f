#!/bin/sh
# Fails unless appstreamcli accepts the metainfo with no error, warning or info remark.
# --no-net: the screenshot address is a reserved example domain and tests never go online.
# Pedantic remarks are not counted: the only one is the capital T of the application id,
# which the desktop entry and the icon share and which cannot change after release.
set -u
metainfo=$1
if ! command -v appstreamcli >/dev/null 2>&1; then
    echo "appstreamcli is missing (package appstream; run tools/install-deps)"
    exit 1
fi
report=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1)
status=$?
remarks=$(printf '%s\n' "$report" | grep -E '^[EWI]:')
if [ "$status" -ne 0 ] || [ -n "$remarks" ]; then
    echo "appstreamcli validate --no-net $metainfo (exit $status):"
    echo "$report"
    exit 1
fi
echo "$report"
