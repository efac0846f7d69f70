#!/usr/bin/env bash
# `cmake --install` into a temporary prefix and the Debian package unpacked: each installed
# program finds its own content (run from elsewhere, with no RACER_CONTENT_DIR), validates it
# and plays a level headless; --content still overrides; and it finds its window module, which
# draws a picture offscreen. A program without its module still runs headless, and says which
# file is missing or broken when a window is asked for.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
unset RACER_CONTENT_DIR
export HOME="$work/home"
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere"

plays() {
  local racer="$1" where="$2"
  [ -x "$racer" ] || fail "$where: no program at $racer"
  "$racer" validate >"$work/validate.txt" 2>&1 || fail "$where: validate: $(cat "$work/validate.txt")"
  grep -q "content is sound" "$work/validate.txt" || fail "$where: validate said $(cat "$work/validate.txt")"
  "$racer" sim --level 1 --player good >"$work/sim.json" 2>"$work/sim.err" || fail "$where: sim: $(cat "$work/sim.err")"
  grep -q '"result":"win"' "$work/sim.json" || fail "$where: the good player did not win level 1: $(cat "$work/sim.json")"
  local code=0
  "$racer" validate --content "$work/elsewhere" >"$work/override.txt" 2>&1 || code=$?
  [ "$code" -eq 2 ] || fail "$where: --content did not override the installed content"
  SDL_VIDEODRIVER=offscreen RACER_AUDIO=off "$racer" screenshot --level 1 --out "$work/shot.png" --size 90x160 \
    >"$work/shot.txt" 2>&1 || fail "$where: screenshot: $(cat "$work/shot.txt")"
  [ -s "$work/shot.png" ] || fail "$where: screenshot wrote no picture"
  rm "$work/shot.png"
  echo "$where: $(cat "$work/validate.txt")"
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
for f in bin/racer lib/racer/racer-window.so share/racer/content/game.json share/applications/racer.desktop \
         share/icons/hicolor/scalable/apps/racer.svg; do
  [ -e "$work/prefix/$f" ] || fail "cmake --install left out $f"
done
grep -q '^Exec=racer play$' "$work/prefix/share/applications/racer.desktop" || fail "the desktop entry does not start racer play"
plays "$work/prefix/bin/racer" "installed"

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/*.deb)
[ -n "$deb" ] || fail "cpack made no .deb: $(cat "$work/cpack.log")"
dpkg-deb --field "$deb" Package Version Depends >"$work/fields.txt"
grep -q '^Package: racer$' "$work/fields.txt" || fail "the package is not named racer: $(cat "$work/fields.txt")"
grep -q '^Depends: .*libsdl2' "$work/fields.txt" || fail "the package does not depend on SDL: $(cat "$work/fields.txt")"
dpkg-deb -x "$deb" "$work/unpacked"
plays "$work/unpacked/usr/bin/racer" "unpacked package"
# A copied program with no content anywhere says where it looked, and how to give one.
cp "$work/prefix/bin/racer" "$work/elsewhere/racer"
code=0
"$work/elsewhere/racer" validate >"$work/lost.txt" 2>&1 || code=$?
[ "$code" -eq 2 ] || fail "a program without content exited $code"
grep -q "content was not found.*--content DIR" "$work/lost.txt" || fail "no useful message: $(cat "$work/lost.txt")"

# The copied program with content but no window module: headless as ever, and a window asked for
# names the module and both places it looked.
export RACER_CONTENT_DIR="$work/prefix/share/racer/content"
real="$(realpath "$work")"  # the program knows itself by its real path
"$work/elsewhere/racer" validate >"$work/alone.txt" 2>&1 ||
  fail "validate needed the window module: $(cat "$work/alone.txt")"
window_refused() {
  local expected="$1" code=0
  SDL_VIDEODRIVER=offscreen RACER_AUDIO=off "$work/elsewhere/racer" play --frames 1 --profile "$work/p" \
    >"$work/window.txt" 2>&1 || code=$?
  [ "$code" -eq 1 ] || fail "play with $2 exited $code, not 1: $(cat "$work/window.txt")"
  grep -qF -- "$expected" "$work/window.txt" || fail "play with $2 did not say '$expected': $(cat "$work/window.txt")"
}
window_refused "racer play: the window's module racer-window.so was not found: not beside the program \
($real/elsewhere/racer-window.so) nor where it is installed ($real/lib/racer/racer-window.so)" "no module"
echo "not a library" >"$work/elsewhere/racer-window.so"
window_refused "racer play: the window's module $real/elsewhere/racer-window.so could not be loaded: " "a broken module"
cp "$(ldd "$work/elsewhere/racer" | awk '/libm\.so/ {print $3}')" "$work/elsewhere/racer-window.so"
window_refused "racer play: $real/elsewhere/racer-window.so is not a window module of racer" \
  "another library as the module"
echo "PASS"
