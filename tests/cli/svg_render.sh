#!/bin/sh
# Every scale's diagram in one key, and the options in combination, must be well-formed XML
# (xmllint) and must render (rsvg-convert, the converter the manual page recommends).
set -eu
sheet=$1
for tool in xmllint rsvg-convert pdfinfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing (packages libxml2-utils, librsvg2-bin, poppler-utils; run tools/install-deps)"
        exit 1
    fi
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

n=0
draw() {
    n=$((n + 1))
    "$sheet" --svg "$@" > "$dir/$n.svg"
}
"$sheet" --list > "$dir/scales"
while IFS= read -r scale; do
    draw "$scale" C#
done < "$dir/scales"
draw --left-handed Dorycka A
draw --left-handed --labels intervals --frets 15 Dorycka A
draw --frets 24 --tuning B,E,A,D,G,B,E "Pentatoniczna moll" E
draw --frets 24 --left-handed --tuning F#,B,E,A,D,G,B,E Chromatyczna G#
draw --labels intervals --tuning E,A,D,G Dur C
draw --tuning D,A,D,G,A,D --frets 17 Japońska F#
draw --frets 5..9 "Pentatoniczna moll" A
draw --frets 0..4 --left-handed --tuning D,A,D,G,B,E Jońska D
draw --three-per-string 3 --left-handed --labels intervals --tuning B,E,A,D,G,B,E Dorycka C
draw --vertical "Pentatoniczna moll" F#
draw --vertical --left-handed --frets 5..9 --labels intervals --tuning E,A,D,G Chromatyczna A#
draw --vertical --three-per-string 2 --names polish --tuning B,E,A,D,G,B,E Lidyjska Fis
n=$((n + 1))
"$sheet" --blank --tuning E,A,D,G --frets 3..8 > "$dir/$n.svg"
n=$((n + 1))
"$sheet" --blank --vertical --frets 24 > "$dir/$n.svg"

xmllint --noout "$dir"/*.svg
# One run of the converter for all of them: a page each, and it stops at the first it refuses.
rsvg-convert -f pdf -o "$dir/all.pdf" "$dir"/*.svg
pages=$(pdfinfo "$dir/all.pdf" | sed -n 's/^Pages: *//p')
if [ "$pages" != "$n" ]; then
    echo "rsvg-convert drew $pages pages of $n diagrams"
    exit 1
fi
echo "$n diagrams well-formed and rendered"
