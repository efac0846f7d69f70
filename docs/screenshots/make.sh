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

# Moments come from a headless run of the same level with the same player (a trace of the game's
# events), in game seconds after the level's scene loaded, as `racer screenshot --at` counts them.
# moment LEVEL PLAYER PATTERN OFFSET: the first trace line matching PATTERN, plus OFFSET seconds.
moment() {
  local level=$1 player=$2 pattern=$3 offset=$4 trace="$work/trace-$1-$2.jsonl"
  if [ ! -f "$trace" ]; then
    "$racer" sim --level "$level" --player "$player" --profile "$work/sim-$level-$player" --trace "$trace" >/dev/null
  fi
  local loaded at
  loaded=$(grep -m1 "\"name\":\"A Level $level\"" "$trace" | sed 's/.*"time":\([0-9.]*\).*/\1/')
  at=$(grep -m1 -e "$pattern" "$trace" | sed 's/.*"time":\([0-9.]*\).*/\1/' || true)
  [ -n "$loaded" ] && [ -n "$at" ] || { echo "make.sh: level $level with the $player player never shows $pattern" >&2; exit 1; }
  awk -v a="$at" -v l="$loaded" -v o="$offset" 'BEGIN { printf "%.2f", a - l + o }'
}

level=6
# The win panel opens at the win (or, after a perfect streak, when the bonus road is done) and
# shows its reward 1.3 s later; the picture is 0.2 s after that.
win_done=$(moment "$level" good '"name":"PerfectManagerPerfectlyDone"' 1.5 2>/dev/null ||
  moment "$level" good '"name":"LevelManagerWin"' 1.5)
# The bonus road: a second after the finish, the racer on its coloured segments.
bonus_at=$(moment "$level" good '"name":"LevelManagerWin"' 1.0)
# A sky gap (level 4) and water (level 7), the good player half-way over each as glider and boat.
sky_at=$(moment 4 good '"args":\["Platform P2 sky"\]' 1.0)
water_at=$(moment 7 good '"args":\["Platform P3 water"\]' 0.8)
# The lose panel of an idle player who drove into level 4's first gap: 1.3 s after the loss the
# countdown says 4 and the give-up button has come (the bot decides a little later).
lose_at=$(moment 4 idle '"name":"LevelManagerLose"' 1.3)

# name level at player what
shots=(
  "start $level 0.4 good the start screen before the tap"
  "race $level 11 good the race, both racers in sight"
  "sky 4 $sky_at good the glider over a sky gap"
  "water 7 $water_at good the boat on water"
  "bonus $level $bonus_at good the bonus road after the finish"
  "win $level $win_done good the win panel with its reward"
  "lose 4 $lose_at idle the lose panel with its countdown and its reason"
)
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

small() {  # full-size picture, name, what it shows
  convert "$1" -resize "$small" -strip -define png:compression-level=9 "$here/$2"
  echo "$2: $3, $(stat -c %s "$here/$2") bytes"
}

for shape in "${shapes[@]}"; do
  read -r aspect full small <<<"$shape"
  for shot in "${shots[@]}"; do
    read -r name lvl at player what <<<"$shot"
    "$racer" screenshot --level "$lvl" --at "$at" --aspect "$aspect" --size "$full" --player "$player" \
      --out "$work/$aspect-$name.png"
    small "$work/$aspect-$name.png" "$aspect-$name.png" "level $lvl at $at s ($player player), $what"
  done
  for shop in "${shops[@]}"; do
    "$racer" screenshot --level "$level" --at 2.5 --aspect "$aspect" --size "$full" --player "script:$work/$shop.txt" \
      --out "$work/$aspect-shop-$shop.png"
    small "$work/$aspect-shop-$shop.png" "$aspect-shop-$shop.png" "level $level, the $shop shop"
  done
  "$racer" screenshot --level "$level" --at 1.5 --aspect "$aspect" --size "$full" --player "script:$work/settings.txt" \
    --out "$work/$aspect-settings.png"
  small "$work/$aspect-settings.png" "$aspect-settings.png" "level $level, the settings window"
  "$racer" screenshot --level 1 --at "$lesson_at" --aspect "$aspect" --size "$full" --player idle \
    --out "$work/$aspect-lesson.png"
  small "$work/$aspect-lesson.png" "$aspect-lesson.png" "level 1 at $lesson_at s, the hand over the boat's button"
done
