#!/usr/bin/env bash
# Makes the pictures of the start screen's small panels and of the consent package's screens (see
# README.md here): the review prompt, the first-run consent dialog, the no-internet notice and the
# developer menu, on
# a phone and on a tablet, each drawn at the device's own resolution and scaled down.
# Usage: docs/screenshots/panels.sh [path/to/racer]   (default: the release build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
racer="${1:-$here/../../build/release/apps/racer}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" RACER_AUDIO=off
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

shrink() { convert "$work/$1" -resize "$2" -strip -define png:compression-level=9 "$here/$1"; echo "$1: $3, $(stat -c %s "$here/$1") bytes"; }
# A profile whose network counts as reachable (or cut) whatever the machine's.
network() { mkdir -p "$1"; printf '{"network": {"reachability": "%s"}}\n' "$2" >"$1/services.json"; }

# The review prompt opens at the start of the level after the eleventh play: a profile that has
# won levels 1 to 11 headless, drawn 0.4 s into level 12 (before the idle player's start tap,
# which would land on the middle star).
network "$work/review" local
"$racer" sim --level 1 --levels 11 --player good --profile "$work/review" >/dev/null
# The notice needs consent settled: a headless run answers the dialog and keeps the answer.
network "$work/offline" local
"$racer" sim --level 1 --player idle --profile "$work/offline" >/dev/null
network "$work/offline" none

# The developer menu, opened from its hidden button on level 1's start screen.
printf 'at 0.2 open:devtool\n' >"$work/devtool.txt"

for shape in "phone 1080x1920 360x640" "tablet 1536x2048 600x800"; do
  read -r aspect full small <<<"$shape"
  cp -r "$work/review" "$work/review-$aspect"
  "$racer" screenshot --profile "$work/review-$aspect" --at 0.4 --aspect "$aspect" --size "$full" --player idle \
    --out "$work/$aspect-review.png"
  shrink "$aspect-review.png" "$small" "the review prompt at the start of level 12"
  # The window's game on a fresh profile: the consent dialog comes 0.6 s after the start and waits.
  network "$work/fresh-$aspect" local
  "$racer" play --profile "$work/fresh-$aspect" --aspect "$aspect" --size "$full" --frames 120 \
    --screenshot "$work/$aspect-consent.png"
  shrink "$aspect-consent.png" "$small" "the first-run consent dialog"
  cp -r "$work/offline" "$work/offline-$aspect"
  "$racer" play --profile "$work/offline-$aspect" --aspect "$aspect" --size "$full" --frames 120 \
    --screenshot "$work/$aspect-offline.png"
  shrink "$aspect-offline.png" "$small" "the no-internet notice over the start screen"
  "$racer" screenshot --level 1 --at 1 --aspect "$aspect" --size "$full" --player "script:$work/devtool.txt" \
    --out "$work/$aspect-devtool.png"
  shrink "$aspect-devtool.png" "$small" "the developer menu"
done
