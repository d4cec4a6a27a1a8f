#!/bin/sh
# The worksheet as a teacher prints it: the page through rsvg-convert into PDF must be one A4
# page of vector drawing and real text, with no picture in it that would print soft.
set -eu
sheet=$1
for tool in rsvg-convert pdfinfo pdfimages pdftotext xmllint; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing (packages librsvg2-bin, poppler-utils, libxml2-utils; run tools/install-deps)"
        exit 1
    fi
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fail() {
    echo "$*"
    exit 1
}

check_page() { # name, then the words of the scales expected in the text
    name=$1
    shift
    xmllint --noout "$dir/$name.svg"
    rsvg-convert -f pdf -o "$dir/$name.pdf" "$dir/$name.svg"
    info=$(pdfinfo "$dir/$name.pdf")
    echo "$info" | grep -q '^Pages: *1$' || fail "$name: not one page: $info"
    # A4 is 595.276 x 841.89 points.
    echo "$info" | grep -Eq '^Page size: *595\.[0-9]* x 841\.[0-9]* pts' || fail "$name: not A4: $info"
    # pdfimages lists its two header lines and one line for each picture.
    images=$(pdfimages -list "$dir/$name.pdf" | tail -n +3)
    [ -z "$images" ] || fail "$name: pictures in the PDF: $images"
    pdftotext "$dir/$name.pdf" "$dir/$name.txt"
    for word in "$@"; do
        grep -qF -- "$word" "$dir/$name.txt" || fail "$name: \"$word\" is not text in the PDF"
    done
}

"$sheet" --page a4 --title "Skale kościelne" Jońska A Dorycka A Frygijska A Lidyjska A \
    > "$dir/modes.svg"
check_page modes "Skale kościelne" "Imię i nazwisko" Jońska Dorycka Frygijska Lidyjska

"$sheet" --page a4 --title "Trzy dźwięki na strunie" --three-per-string 1 --labels intervals \
    --tuning B,E,A,D,G,B,E Jońska C Eolska A Miksolidyjska G Lidyjska F Dorycka D Frygijska E \
    > "$dir/fingerings.svg"
check_page fingerings "Trzy dźwięki na strunie" Jońska Eolska Miksolidyjska

"$sheet" --page a4 --left-handed --frets 5..9 "Pentatoniczna moll" A "Pentatoniczna dur" C \
    > "$dir/boxes.svg"
check_page boxes "Pentatoniczna moll" "Pentatoniczna dur" 5fr
echo "worksheets are one vector A4 page each"
