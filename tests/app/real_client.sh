#!/usr/bin/env bash
# The real program under a real X server, played from outside as a person would: xdotool clicks
# the first-run consent dialog's ACCEPT, the start screen and then a selection button of another kind, and screenshots of the window
# (ImageMagick's import) show a drawn scene with the track's road colour, the player's kind
# changed by the click, and the picture moving on as the race runs.
# Exits 77 (CTest: skipped) only when Xvfb, xdotool or ImageMagick are missing.
set -euo pipefail
racer="$1"

missing=()
for tool in Xvfb xdotool import convert compare; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: needs ${missing[*]} (scripts/install-deps installs xvfb, xdotool and imagemagick)"
  exit 77
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/controls.txt" ] && { echo "--- controls:"; cat "$work/controls.txt"; }
  [ -f "$work/racer.log" ] && { echo "--- racer's log (last lines):"; tail -20 "$work/racer.log"; }
  exit 1
}
# Polls a condition for up to $1 seconds (generous: a loaded 2-core machine is slow).
wait_for() {
  local seconds="$1"; shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.25
  done
}

display=""
for n in $(seq 80 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb "$display" -screen 0 800x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 30 test -e "/tmp/.X11-unix/X${display#:}" || fail "Xvfb did not start on $display"
export DISPLAY="$display" SDL_VIDEODRIVER=x11

controls="$work/controls.txt"
# The network counts as reachable whatever the machine's, so the game is not stopped behind its
# no-internet notice.
mkdir -p "$work/profile"
printf '{"network": {"reachability": "local"}}\n' >"$work/profile/services.json"
"$racer" play --profile "$work/profile" --size 360x640 --controls "$controls" >"$work/racer.log" 2>&1 &
racer_pid=$!
pids+=($racer_pid)

window=$(timeout 60 xdotool search --sync --name '^Racer$' | head -1) || fail "the game's window did not appear"
[ -n "$window" ] || fail "the game's window did not appear"

shot() { import -window "$window" "$work/$1.png"; }
# Fraction of the picture within 10 % of a colour.
share_of() { convert "$work/$1.png" -fuzz 10% -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean]' info:; }
line() { grep -m1 "^$1 " "$controls" 2>/dev/null; }
click() { xdotool mousemove --window "$window" "$1" "$2" click --delay 0 1; }

# A fresh profile: the consent dialog comes over the start screen, which is reported only once
# the dialog is answered.
wait_for 90 line consent >/dev/null || fail "the first-run consent dialog never showed"
line start >/dev/null && fail "the start screen was offered under the consent dialog"
read -r _ ax ay _ _ < <(line consent)
click "$ax" "$ay"
wait_for 30 line start >/dev/null || fail "ACCEPT at $ax,$ay did not take the consent dialog down to the start screen"
shot start
colours=$(convert "$work/start.png" -format %k info:)
[ "$colours" -ge 50 ] || fail "the start screen is blank ($colours colours)"
road=$(share_of start '#3A3D42')
awk -v r="$road" 'BEGIN { exit !(r >= 0.03) }' || fail "the road's colour covers only $road of the start screen"

read -r _ x y < <(line start)
start_at="$x,$y"
click "$x" "$y"
wait_for 30 line button >/dev/null || fail "the selection buttons did not show after the start tap at $x,$y"
shot racing1

player=$(line player | cut -d' ' -f2)
target=$(grep '^button ' "$controls" | awk -v p="$player" '$3 != p { print; exit }')
[ -n "$target" ] || fail "no selection button of a kind other than the player's ($player)"
read -r _ n kind x y <<<"$target"
click "$x" "$y"
wait_for 30 grep -q "^player $kind\$" "$controls" ||
  fail "pressing button $n ($kind) at $x,$y did not change the player's kind (still $player)"

sleep 1.5
shot racing2
changed=$(compare -metric AE -fuzz 2% "$work/racing1.png" "$work/racing2.png" null: 2>&1 || true)
pixels=$((360 * 640))
awk -v c="$changed" -v p="$pixels" 'BEGIN { exit !(c + 0 >= p * 0.02) }' ||
  fail "the race picture barely changed in 1.5 s ($changed of $pixels pixels)"
road=$(share_of racing2 '#3A3D42')
# F1 sent to the window opens the developer menu over the race and closes it again (a player's
# release, without the menu, reports none).
if line devtool >/dev/null; then
  xdotool key --window "$window" F1
  wait_for 30 grep -qx "devtool open" "$controls" || fail "F1 did not open the developer menu"
  shot devtool
  xdotool key --window "$window" F1
  wait_for 30 grep -qx "devtool closed" "$controls" || fail "F1 did not close the developer menu"
  menu="developer menu opened and closed by F1"
else
  menu="no developer menu in this build"
fi

echo "start screen: $colours colours, tapped at $start_at; button $n ($kind) pressed at $x,$y; $changed of $pixels pixels changed in 1.5 s; road $road of the picture; $menu"

kill "$racer_pid"
wait "$racer_pid" || fail "the game did not quit cleanly on SIGTERM"
echo "PASS"
