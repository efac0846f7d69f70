#!/usr/bin/env bash
# Makes the pictures of this folder with `racer screenshot` (see README.md here). Each is drawn at
# the device's own resolution (a 1080x1920 phone, a 1536x2048 tablet: the interface's reference
# sizes, so everything sits where it would on the device) and scaled down to a small PNG.
# Usage: docs/screenshots/make.sh [path/to/racer]   (default: the release build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
racer="${1:-$here/../../build/release/apps/racer}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

level=6
# Game seconds after level 6's scene loaded: the start screen waiting for its tap (the race's
# 0 s; the racers are lined up a few frames after the load), the race with both racers in
# sight, and the win panel (shown at 20.9 s; the good player takes its reward at 21.4 s).
moments=("start 0.4" "race 11" "win 21.1")
shapes=("phone 1080x1920 360x640" "tablet 1536x2048 600x800")

for shape in "${shapes[@]}"; do
  read -r aspect full small <<<"$shape"
  for moment in "${moments[@]}"; do
    read -r name at <<<"$moment"
    "$racer" screenshot --level "$level" --at "$at" --aspect "$aspect" --size "$full" --out "$work/$aspect-$name.png"
    convert "$work/$aspect-$name.png" -resize "$small" -strip -define png:compression-level=9 "$here/$aspect-$name.png"
    echo "$aspect-$name.png: level $level at $at s, $(stat -c %s "$here/$aspect-$name.png") bytes"
  done
done
