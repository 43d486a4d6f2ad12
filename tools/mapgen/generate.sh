#!/usr/bin/env bash
# Builds the generator and redraws every park picture into assets/.
#   tools/mapgen/generate.sh [--preview DIR] [symbols|map|pictures ...]
# With --preview, PNG renderings of the SVG symbols are written to DIR for a look.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${MAPGEN_BUILD_DIR:-$root/build/mapgen}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >"$build/build.log" || { cat "$build/build.log"; exit 1; }
QT_QPA_PLATFORM=offscreen "$build/mapgen" --root "$root" "$@"
