#!/usr/bin/env bash
# The real program's command line: bad values refused with exit 2 and a message naming the
# option, the range and what was given; --version; racer play without a display refused with the
# ways that work; headless runs without --profile leave the player's own profile alone; and
# --screenshot without --frames kept when the window closes.
set -euo pipefail
racer="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Every run here has a home of its own: the player's default profile would be made under it.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
mkdir -p "$HOME"

refuse() {
  local expected="$1"; shift
  local code=0
  "$racer" "$@" >"$work/out.txt" 2>&1 || code=$?
  [ "$code" -eq 2 ] || fail "'$*' exited $code, not 2: $(cat "$work/out.txt")"
  grep -qF -- "$expected" "$work/out.txt" || fail "'$*' did not say '$expected': $(cat "$work/out.txt")"
}
levels=$(sed -n 's/.*"levelCount": *\([0-9]*\).*/\1/p' "$RACER_CONTENT_DIR/game.json")
refuse "--level: expected a level from 1 to $levels, found 'abc'" sim --level abc
refuse "--level: expected a level from 1 to $levels, found '-3'" sim --level -3
refuse "--level: expected a level from 1 to $levels, found $((levels + 1))" sim --level $((levels + 1))
refuse "--level: expected a level from 1 to $levels, found 'x'" screenshot --level x --out "$work/x.png"
refuse "--seed: expected a whole number from 0 to 18446744073709551615, found '-1'" sim --level 1 --seed -1
refuse "--seed: expected a whole number" screenshot --level 1 --seed 1.5 --out "$work/x.png"
refuse "--seed: expected a whole number" play --seed -1
refuse "--frames: expected a number of frames from 1" play --frames 0
refuse "--size takes sides from 1 to 16384 pixels, not '0x0'" play --size 0x0
refuse "--size takes sides from 1 to 16384 pixels, not '20000x10'" screenshot --level 1 --out "$work/x.png" --size 20000x10
refuse "--size takes WxH" play --size big
[ ! -e "$work/x.png" ] || fail "a refused request wrote a picture"

[ "$("$racer" --version)" = "racer $RACER_VERSION" ] || fail "--version said '$("$racer" --version)'"

# No display and no offscreen asked for: a message with the ways that work, not a hidden window.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$racer" play --profile "$work/p" >"$work/out.txt" 2>&1 || code=$?
[ "$code" -eq 2 ] || fail "play without a display exited $code, not 2"
grep -q "xvfb-run" "$work/out.txt" && grep -q "racer sim" "$work/out.txt" || fail "no way out named: $(cat "$work/out.txt")"
[ ! -e "$work/p/prefs.db" ] || fail "a refused play touched the profile"

# Headless runs without --profile: a fresh profile each time, the player's own never made.
for run in 1 2; do
  "$racer" sim --level 1 --player good >"$work/sim$run.json" 2>"$work/sim$run.err"
  grep -q '"levelLoop":1,' "$work/sim$run.json" || fail "run $run did not play from a fresh profile: $(cat "$work/sim$run.json")"
done
SDL_VIDEODRIVER=offscreen "$racer" screenshot --level 1 --at 0 --out "$work/start.png" --size 90x160 2>"$work/shot.err"
[ ! -e "$XDG_DATA_HOME/racer" ] || fail "a headless run made the player's profile: $(ls -R "$XDG_DATA_HOME")"
if grep -i "XDG_RUNTIME_DIR" "$work"/*.err; then fail "a warning about XDG_RUNTIME_DIR"; fi

# --screenshot without --frames: the frame shown when the window closed (here on SIGTERM).
code=0
SDL_VIDEODRIVER=offscreen timeout --preserve-status -s TERM 4 "$racer" play --profile "$work/p" --size 90x160 \
  --screenshot "$work/closed.png" 2>"$work/play.err" || code=$?
[ "$code" -eq 0 ] || fail "play closed by SIGTERM exited $code: $(cat "$work/play.err")"
[ "$(convert "$work/closed.png" -format '%wx%h' info:)" = 90x160 ] || fail "closed.png was not written at the close"
if grep -i "XDG_RUNTIME_DIR" "$work/play.err"; then fail "a warning about XDG_RUNTIME_DIR"; fi
echo "PASS"
