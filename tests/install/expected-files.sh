#!/bin/sh
# Prints, sorted and relative to the prefix, every file that installing Tonvera puts down.
# Shared by the install and the package checks so that both hold the same list.
# Usage: expected-files.sh APP_ID ARKUSZE_ID "ICON SIZES" ARKUSZE_PROGRAM
# ARKUSZE_PROGRAM is 1 when the build has the program tonvera-arkusze, 0 when it has only its
# data files.
set -eu
id=$1
arkusze_id=$2
sizes=$3
arkusze_program=$4
{
    echo bin/tonvera
    echo bin/tonvera-sheet
    [ "$arkusze_program" = 1 ] && echo bin/tonvera-arkusze
    for app in "$id" "$arkusze_id"; do
        echo "share/applications/$app.desktop"
        echo "share/metainfo/$app.metainfo.xml"
        for size in $sizes; do
            echo "share/icons/hicolor/${size}x${size}/apps/$app.png"
        done
        echo "share/icons/hicolor/scalable/apps/$app.svg"
    done
    echo "share/mime/packages/$arkusze_id.xml"
    echo share/man/man1/tonvera.1.gz
    echo share/man/man1/tonvera-sheet.1.gz
    echo share/man/man1/tonvera-arkusze.1.gz
    echo share/doc/tonvera/changelog.Debian.gz
    echo share/doc/tonvera/changelog.gz
    echo share/doc/tonvera/copyright
    echo share/lintian/overrides/tonvera
} | LC_ALL=C sort
