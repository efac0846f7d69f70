#!/usr/bin/env bash
# `racer screenshot` without a display (SDL's offscreen driver): a picture of the size asked for
# showing a scene, two moments of a race that differ, and clear refusals of bad requests.
set -euo pipefail
racer="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$racer" screenshot --level 1 --at 0 --out "$work/start.png" --size 360x640
"$racer" screenshot --level 1 --at 5 --out "$work/racing.png" --aspect tablet --size 300x400
[ "$(convert "$work/start.png" -format '%wx%h' info:)" = 360x640 ] || fail "start.png is not 360x640"
[ "$(convert "$work/racing.png" -format '%wx%h' info:)" = 300x400 ] || fail "racing.png is not 300x400"
for f in start racing; do
  colours=$(convert "$work/$f.png" -format %k info:)
  echo "$f.png: $colours colours"
  [ "$colours" -ge 50 ] || fail "$f.png shows no scene ($colours colours)"
done
# The same moment twice is the same picture (a fixed seed and fixed frames); another moment is not.
"$racer" screenshot --level 1 --at 5 --out "$work/again.png" --size 300x400
same=$(compare -metric AE "$work/racing.png" "$work/again.png" null: 2>&1 || true)
[ "$same" = 0 ] || fail "two pictures of the same moment differ in $same pixels"
"$racer" screenshot --level 1 --at 7 --out "$work/later.png" --size 300x400
later=$(compare -metric AE "$work/racing.png" "$work/later.png" null: 2>&1 || true)
[ "$later" -gt 1000 ] || fail "two seconds later the race looks the same ($later pixels differ)"

refuse() {
  local expected="$1"; shift
  local code=0
  "$racer" screenshot "$@" >"$work/out.txt" 2>&1 || code=$?
  [ "$code" -eq 2 ] || fail "'$*' exited $code, not 2"
  grep -q -- "$expected" "$work/out.txt" || fail "'$*' did not say '$expected': $(cat "$work/out.txt")"
}
refuse "--size takes WxH" --level 1 --out "$work/x.png" --size 360by640
refuse "--aspect takes phone or tablet" --level 1 --out "$work/x.png" --aspect watch
refuse "before --at" --level 1 --at 1000 --out "$work/x.png" --size 90x160
[ ! -e "$work/x.png" ] || fail "a refused request wrote a picture"
echo "PASS"
