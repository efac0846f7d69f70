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
# When the win panel shows, from a headless run of the same level with the same player: the panel
# opens at the win (or, after a perfect streak, when the bonus road is done) and shows its reward
# 1.3 s later; the good player takes it 0.5 s after that.
"$racer" sim --level "$level" --player good --profile "$work/sim" --trace "$work/trace.jsonl" >/dev/null
time_of() { grep -m1 "$1" "$work/trace.jsonl" | sed 's/.*"time":\([0-9.]*\).*/\1/'; }
loaded=$(time_of "\"name\":\"A Level $level\"")
opened=$(time_of '"name":"PerfectManagerPerfectlyDone"')
[ -n "$opened" ] || opened=$(time_of '"name":"LevelManagerWin"')
[ -n "$loaded" ] && [ -n "$opened" ] || { echo "make.sh: level $level was not won by the good player"; exit 1; }
win_at=$(awk -v o="$opened" -v l="$loaded" 'BEGIN { printf "%.2f", o - l + 1.3 + 0.2 }')

# Game seconds after the level's scene loaded: the start screen waiting for its tap (the race's
# 0 s; the racers are lined up a few frames after the load), the race with both racers in sight,
# and the win panel with its reward.
moments=("start 0.4" "race 11" "win $win_at")
shapes=("phone 1080x1920 360x640" "tablet 1536x2048 600x800")

# The two shops, each opened from the start screen by a script (the skin shop on the sled's
# tiles, the driver shop on its first driver) and drawn once the pedestal is up.
printf 'at 0.2 open:vehicles\n' >"$work/skins.txt"
printf 'at 0.2 open:drivers\n' >"$work/drivers.txt"
shops=("skins" "drivers")
# The settings window, opened from the start screen's gear.
printf 'at 0.2 open:settings\n' >"$work/settings.txt"
# Level 1's first lesson: an idle player reaches the water's trigger about 4.3 s in, and the hand
# taps on the boat's button over the slowed game for the next 0.6 s of game time.
lesson_at=4.5

for shape in "${shapes[@]}"; do
  read -r aspect full small <<<"$shape"
  for moment in "${moments[@]}"; do
    read -r name at <<<"$moment"
    "$racer" screenshot --level "$level" --at "$at" --aspect "$aspect" --size "$full" --out "$work/$aspect-$name.png"
    convert "$work/$aspect-$name.png" -resize "$small" -strip -define png:compression-level=9 "$here/$aspect-$name.png"
    echo "$aspect-$name.png: level $level at $at s, $(stat -c %s "$here/$aspect-$name.png") bytes"
  done
  for shop in "${shops[@]}"; do
    "$racer" screenshot --level "$level" --at 2.5 --aspect "$aspect" --size "$full" --player "script:$work/$shop.txt" \
      --out "$work/$aspect-shop-$shop.png"
    convert "$work/$aspect-shop-$shop.png" -resize "$small" -strip -define png:compression-level=9 "$here/$aspect-shop-$shop.png"
    echo "$aspect-shop-$shop.png: level $level, the $shop shop, $(stat -c %s "$here/$aspect-shop-$shop.png") bytes"
  done
  "$racer" screenshot --level "$level" --at 1.5 --aspect "$aspect" --size "$full" --player "script:$work/settings.txt" \
    --out "$work/$aspect-settings.png"
  convert "$work/$aspect-settings.png" -resize "$small" -strip -define png:compression-level=9 "$here/$aspect-settings.png"
  echo "$aspect-settings.png: level $level, the settings window, $(stat -c %s "$here/$aspect-settings.png") bytes"
  "$racer" screenshot --level 1 --at "$lesson_at" --aspect "$aspect" --size "$full" --player idle \
    --out "$work/$aspect-lesson.png"
  convert "$work/$aspect-lesson.png" -resize "$small" -strip -define png:compression-level=9 "$here/$aspect-lesson.png"
  echo "$aspect-lesson.png: level 1 at $lesson_at s, the hand over the boat's button, $(stat -c %s "$here/$aspect-lesson.png") bytes"
done
