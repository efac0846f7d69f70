#!/usr/bin/env bash
# Every header of src/ (but the window backend's, which needs its own libraries) compiles on its
# own: a file that includes it needs nothing else first.
set -euo pipefail
src="$1"
shift  # the rest: extra compiler flags (include folders of the libraries)
export RACER_SRC="$src" RACER_CXX="${CXX:-c++}" RACER_FLAGS="$*"
check() {
  rel="${1#"$RACER_SRC"/}"
  # shellcheck disable=SC2086
  printf '#include "%s"\n' "$rel" | "$RACER_CXX" -std=c++20 -fsyntax-only -I"$RACER_SRC" $RACER_FLAGS -x c++ - 2>/dev/null \
    || { echo "does not compile on its own: $rel"; return 1; }
}
export -f check
find "$src" -name '*.h' -not -path "$src/platform/window/*" | sort | xargs -P "$(nproc)" -I{} bash -c 'check "$1"' _ {}
