#!/usr/bin/env bash
# Draws every generated picture into a scratch folder and tiles them into review sheets:
#   scripts/contact-sheets.sh OUT_DIR
# OUT_DIR/fish holds one sheet per set (every tint and age of every species), OUT_DIR/ui one sheet
# per group of interface pictures plus the cards, packs and skin as the game puts them together.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:?usage: scripts/contact-sheets.sh OUT_DIR}"
BUILD_DIR="${GF_BUILD_DIR:-build}"
cmake --build "$BUILD_DIR" --target gf_fishart gf_uiart >/dev/null
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
"$BUILD_DIR/tools/fishart/gf_fishart" --out "$SCRATCH" --catalogue res/Data/Fish_Data_Updated.txt \
  --species tools/fishart/fish_looks.json --tuning res/Data/Fish_Tuning.json --contact-sheet "$OUT/fish"
"$BUILD_DIR/tools/uiart/gf_uiart" --out "$SCRATCH" --items tools/uiart/items.json --contact-sheet "$OUT/ui"
echo "sheets in $OUT/fish and $OUT/ui"
