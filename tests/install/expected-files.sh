#!/bin/sh
# Prints, sorted and relative to the prefix, every file that installing Tonvera puts down.
# Shared by the install and the package checks so that both hold the same list.
# Usage: expected-files.sh APP_ID "ICON SIZES"
set -eu
id=$1
sizes=$2
{
    echo bin/tonvera
    echo bin/tonvera-sheet
    echo bin/tonvera-arkusze
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    for size in $sizes; do
        echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    echo share/man/man1/tonvera.1.gz
    echo share/man/man1/tonvera-sheet.1.gz
    echo share/man/man1/tonvera-arkusze.1.gz
    echo share/doc/tonvera/changelog.Debian.gz
    echo share/doc/tonvera/changelog.gz
    echo share/doc/tonvera/copyright
    echo share/lintian/overrides/tonvera
} | LC_ALL=C sort
