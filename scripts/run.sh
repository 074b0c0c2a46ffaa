#!/usr/bin/env bash
# The main job: builds PLANOVIX and opens the window on the bundled sample drawing.
# Usage: scripts/run.sh [FILE]        the window on FILE (default: the sample drawing)
#        scripts/run.sh info [FILE]   what planovix-cli reads in FILE, as JSON
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANOVIX_TESTS=OFF >/dev/null
sample=build/release/resources/sample.jww

if [ "${1:-}" = "info" ]; then
  cmake --build build/release --target planovix-cli sample_drawing
  exec build/release/src/planovix-cli info "${2:-$sample}"
fi

cmake --build build/release --target planovix planovix-cli sample_drawing
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "Under a virtual one: xvfb-run -a -s '-screen 0 1280x1024x24' build/release/src/planovix ${1:-$sample}" >&2
  echo "What the drawing holds:" >&2
  exec build/release/src/planovix-cli info "${1:-$sample}"
fi
exec build/release/src/planovix "${1:-$sample}"
