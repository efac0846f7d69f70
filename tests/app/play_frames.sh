#!/usr/bin/env bash
# Plays the real program in a window for a moment (offscreen) and checks the frame it wrote:
# it exits 0 and the picture shows a scene, not a blank or single-colour frame; the first frame's
# report comes once, alone on stdout, and only when asked for.
set -euo pipefail
racer="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
quiet=$("$racer" play --profile "$work/profile" --frames 90 --screenshot "$work/frame.png" --size 360x640)
[ -z "$quiet" ]
test -s "$work/frame.png"
colours=$(convert "$work/frame.png" -format %k info:)
echo "frame.png: $colours colours"
[ "$colours" -ge 50 ]
reported=$("$racer" play --profile "$work/profile" --frames 3 --report-first-frame --size 90x160)
[ "$reported" = "first frame shown" ]
