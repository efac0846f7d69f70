#!/usr/bin/env bash
# Plays the real program in a window for a moment (offscreen) and checks the frame it wrote:
# it exits 0 and the picture shows a scene, not a blank or single-colour frame.
set -euo pipefail
racer="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$racer" play --profile "$work/profile" --frames 90 --screenshot "$work/frame.png" --size 360x640
test -s "$work/frame.png"
colours=$(convert "$work/frame.png" -format %k info:)
echo "frame.png: $colours colours"
[ "$colours" -ge 50 ]
