#!/bin/sh
# The layer check must fail on a tree where the model reaches up into the output or includes Qt,
# and pass on the same tree without those lines.
set -eu
check=$(dirname "$0")/check-layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/model" "$tree/output"
printf '#include "model/notes.h"\n' > "$tree/output/sheet.h"
printf '#include "notes.h"\n#include <array>\n' > "$tree/model/catalogue.h"
sh "$check" "$tree" || { echo "a sound tree was refused"; exit 1; }

printf '#include "output/sheet.h"\n' > "$tree/model/scale_cycle.h"
if sh "$check" "$tree"; then echo "the model reached up to the output unnoticed"; exit 1; fi
rm "$tree/model/scale_cycle.h"

printf '#include <QString>\n' > "$tree/model/text.h"
if sh "$check" "$tree"; then echo "Qt in the model went unnoticed"; exit 1; fi
rm "$tree/model/text.h"

mkdir "$tree/gadgets" && printf '#include "ui/window/tform1.h"\n' > "$tree/gadgets/x.h"
if sh "$check" "$tree"; then echo "a folder outside the layers went unnoticed"; exit 1; fi
echo "the layer check refuses what it must"
