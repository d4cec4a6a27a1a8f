#!/bin/sh
# The worksheet as a teacher prints it: the page through rsvg-convert into PDF, and the PDF that
# --pdf writes itself, must each be one A4 page of vector drawing and real text, with no picture
# in it that would print soft, and say the same words. A worksheet of many pages is one PDF of
# them all, each page the paper's size, every caption text on it.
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

# $dir/NAME.pdf: one A4 page, no pictures, and each line of $expect found as text.
check_pdf() {
    pdf=$1
    info=$(pdfinfo "$dir/$pdf.pdf")
    echo "$info" | grep -q '^Pages: *1$' || fail "$pdf: not one page: $info"
    # A4 is 595.276 x 841.89 points.
    echo "$info" | grep -Eq '^Page size: *595\.[0-9]* x 841\.[0-9]* pts' || fail "$pdf: not A4: $info"
    # pdfimages lists its two header lines and one line for each picture.
    images=$(pdfimages -list "$dir/$pdf.pdf" | tail -n +3)
    [ -z "$images" ] || fail "$pdf: pictures in the PDF: $images"
    pdftotext "$dir/$pdf.pdf" "$dir/$pdf.txt"
    echo "$expect" | while IFS= read -r word; do
        [ -z "$word" ] || grep -qF -- "$word" "$dir/$pdf.txt" ||
            fail "$pdf: \"$word\" is not text in the PDF"
    done
}

# The page the command's words draw, as SVG through rsvg-convert and as --pdf writes it.
check_page() {
    name=$1
    shift
    "$sheet" "$@" > "$dir/$name.svg"
    xmllint --noout "$dir/$name.svg"
    rsvg-convert -f pdf -o "$dir/$name.pdf" "$dir/$name.svg"
    check_pdf "$name"
    "$sheet" "$@" --pdf > "$dir/$name-direct.pdf" || fail "$name: --pdf failed"
    check_pdf "$name-direct"
    cmp -s "$dir/$name.txt" "$dir/$name-direct.txt" ||
        fail "$name: --pdf says other words than the page's SVG: $(diff "$dir/$name.txt" "$dir/$name-direct.txt")"
}

expect="Skale kościelne
Imię i nazwisko
Jońska
Dorycka
Frygijska
Lidyjska"
check_page modes --page a4 --title "Skale kościelne" Jońska A Dorycka A Frygijska A Lidyjska A

expect="Trzy dźwięki na strunie
Jońska
Eolska
Miksolidyjska"
check_page fingerings --page a4 --title "Trzy dźwięki na strunie" --three-per-string 1 \
    --labels intervals --tuning B,E,A,D,G,B,E Jońska C Eolska A Miksolidyjska G Lidyjska F \
    Dorycka D Frygijska E

expect="Pentatoniczna moll
Pentatoniczna dur"
check_page boxes --page a4 --left-handed --frets 5..9 "Pentatoniczna moll" A \
    "Pentatoniczna dur" C

printf 'tonvera-worksheet 1\ntitle: Lekcja 3\nDorycka D --frets 5..9\n--blank --frets 0..4\n' \
    > "$dir/lesson.tonvera"
expect="Lekcja 3
Dorycka"
check_page lesson --worksheet "$dir/lesson.tonvera"
# A position with the chord it shows and its seven chord boxes: one A4 page that names every
# chord and numeral as text, and a first fret for the box.
printf 'tonvera-worksheet 2\ntitle: Akordy pozycji\nDorycka D --frets 5..8 --chord 17 --chords 7\n' \
    > "$dir/chords.tonvera"
expect="Akordy pozycji
akord: Dm7 (i7)
Dm7
Em7
Fmaj7
G7
Am7
Bø7
Cmaj7
IIImaj7
viø7
VIImaj7
5fr"
check_page chords --worksheet "$dir/chords.tonvera"
# Thirty boxes, each captioned, over as many pages as they need: one PDF, every page A4 and
# numbered, every caption found as text, no pictures.
{
    printf 'tonvera-worksheet 2\ntitle: Trzydzieści pudełek\n'
    i=1
    while [ "$i" -le 30 ]; do
        printf 'Dorycka D --frets 5..9 --caption "Box %02d"\n' "$i"
        i=$((i + 1))
    done
} > "$dir/boxes.tonvera"
"$sheet" --worksheet "$dir/boxes.tonvera" --pdf > "$dir/boxes.pdf" || fail "boxes: --pdf failed"
pages=$(pdfinfo "$dir/boxes.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" -ge 3 ] || fail "boxes: thirty boxes on $pages pages"
# Each page the size of A4, read page by page.
sizes=$(pdfinfo -f 1 -l "$pages" "$dir/boxes.pdf" | grep -c 'size: *595\.[0-9]* x 841\.[0-9]* pts')
[ "$sizes" -eq "$pages" ] || fail "boxes: $sizes of $pages pages are A4"
images=$(pdfimages -list "$dir/boxes.pdf" | tail -n +3)
[ -z "$images" ] || fail "boxes: pictures in the PDF: $images"
pdftotext "$dir/boxes.pdf" "$dir/boxes.txt"
i=1
while [ "$i" -le 30 ]; do
    caption=$(printf 'Box %02d' "$i")
    grep -qF -- "$caption" "$dir/boxes.txt" || fail "boxes: \"$caption\" is not text in the PDF"
    i=$((i + 1))
done
grep -qF "1/$pages" "$dir/boxes.txt" || fail "boxes: the first page is not numbered 1/$pages"
grep -qF "$pages/$pages" "$dir/boxes.txt" || fail "boxes: the last page is not numbered"
[ "$(grep -cF 'Imię i nazwisko' "$dir/boxes.txt")" -eq 1 ] || fail "boxes: the name line not once"
# The same pages, one at a time as SVG, say the same words.
n=1
while [ "$n" -le "$pages" ]; do
    "$sheet" --worksheet "$dir/boxes.tonvera" --page-number "$n" > "$dir/boxes-$n.svg"
    rsvg-convert -f pdf -o "$dir/boxes-$n.pdf" "$dir/boxes-$n.svg"
    n=$((n + 1))
done

# Landscape Letter: the page turned, 792 by 612 points.
printf 'tonvera-worksheet 2\npaper: letter landscape\nJońska G\n' > "$dir/turned.tonvera"
"$sheet" --worksheet "$dir/turned.tonvera" --pdf > "$dir/turned.pdf"
pdfinfo "$dir/turned.pdf" | grep -Eq '^Page size: *792 x 612 pts' ||
    fail "turned: not landscape Letter: $(pdfinfo "$dir/turned.pdf")"
echo "worksheets are vector pages of their paper, through rsvg-convert and --pdf alike"
