#!/usr/bin/env bash
# The glance picture of the twelve vehicle kinds: each drawn on the skin shop's pedestal as a
# phone shows it (1080x1920), cut to the pedestal, scaled to about the size a racer has in the
# race on a phone, and laid out side by side with its button's caption under it.
# Usage: docs/screenshots/vehicles.sh [path/to/racer]   (default: the release build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
racer="${1:-$here/../../build/release/apps/racer}"
content="$here/../../content"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The captions in the shop's tile order (the order of vehicles.json).
mapfile -t labels < <(python3 -c 'import json,sys
for v in json.load(open(sys.argv[1]))["vehicles"]: print(v["label"])' "$content/vehicles.json")
[ "${#labels[@]}" -eq 12 ] || { echo "vehicles.sh: expected 12 vehicles in vehicles.json, found ${#labels[@]}"; exit 1; }

# Level 20: every kind's tile is open by then. The tile is tapped once the shop is up, and the
# frame is taken at the same moment for each, so every model stands at the same turn.
tiles=()
for i in "${!labels[@]}"; do
  printf 'at 0.2 open:vehicles\nat 0.6 tap:%d\n' "$i" >"$work/tap$i.txt"
  "$racer" screenshot --level 20 --at 2.5 --aspect phone --size 1080x1920 --player "script:$work/tap$i.txt" \
    --out "$work/shop$i.png" >/dev/null 2>&1
  # The pedestal's part of the screen, scaled down 4.5 times: a model about as wide as a racer
  # in the race on a 360-pixel-wide phone picture.
  convert "$work/shop$i.png" -crop 1080x720+0+430 +repage -resize 240x160 "$work/tile$i.png"
  tiles+=(-label "${labels[$i]}" "$work/tile$i.png")
done
# The captions in the game's own font (DejaVu Sans, which the game draws its text with).
font="$(fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null || true)"
[ -f "$font" ] || font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
montage "${tiles[@]}" -tile 6x2 -geometry +4+4 -font "$font" -pointsize 18 -background '#f4f4f4' "$work/all.png"
convert "$work/all.png" -strip -define png:compression-level=9 "$here/phone-vehicles.png"
echo "phone-vehicles.png: the twelve kinds on the pedestal, $(stat -c %s "$here/phone-vehicles.png") bytes"
