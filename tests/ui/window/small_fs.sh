#!/bin/sh
# Runs a test program with TONVERA_SMALL_FS naming the folder of a small file system of its own
# (a 64 KiB tmpfs, writable by everyone, mounted in a private mount namespace that ends with
# the program), so that a test can fill it and meet a real "No space left on device". Where no
# mount namespace can be made, the program runs without it and those tests skip, except under CI (CI=true), where that fails.
#   small_fs.sh <program> [arguments...]
set -eu
folder=$(mktemp -d "${TMPDIR:-/tmp}/tonvera-small-fs.XXXXXX")
trap 'rmdir "$folder"' EXIT
chmod 755 "$folder"

inside='mount -t tmpfs -o size=64k,mode=1777 tonvera-small-fs "$0" && TONVERA_SMALL_FS=$0 exec "$@"'
if [ "$(id -u)" = 0 ]; then
    namespace="unshare --mount --propagation private"
else
    namespace="unshare --map-root-user --mount --propagation private"
fi
if $namespace true 2>/dev/null; then
    status=0
    $namespace sh -c "$inside" "$folder" "$@" || status=$?
    exit "$status"
fi
if [ "${CI:-}" = true ]; then
    # A skip would pass a fault that was never tried.
    echo "small_fs: no private mount namespace here, and under CI the full-disk tests must run" >&2
    exit 1
fi
echo "small_fs: no private mount namespace here; the full-disk tests skip" >&2
status=0
"$@" || status=$?
exit "$status"
