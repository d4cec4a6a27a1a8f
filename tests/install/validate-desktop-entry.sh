#!/bin/sh
# Fails unless desktop-file-validate accepts the desktop entry without a single remark:
# it exits 0 on warnings and hints, so its output is what decides.
set -u
entry=$1
if ! command -v desktop-file-validate >/dev/null 2>&1; then
    echo "desktop-file-validate is missing (package desktop-file-utils; run tools/install-deps)"
    exit 1
fi
report=$(desktop-file-validate "$entry" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
    echo "desktop-file-validate $entry (exit $status):"
    echo "$report"
    exit 1
fi
echo "$entry: valid, no warnings or hints"
