#!/bin/sh
# Runs a test program as an unprivileged user when started as root, because file and folder
# permissions do not bind root. The program is copied to a private temporary folder first:
# the build tree may lie below a folder (such as /root) that the unprivileged user cannot enter.
#   run_unprivileged.sh <program>
set -eu
program=$1
if [ "$(id -u)" != 0 ]; then
    exec "$program"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
chmod 755 "$folder"
cp "$program" "$folder/"
cd "$folder"
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups "$folder/$(basename "$program")" || status=$?
exit "$status"
