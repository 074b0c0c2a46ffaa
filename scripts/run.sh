#!/usr/bin/env bash
# The main job: builds PLANOVIX and shows what it reads in the bundled sample drawing.
# Usage: scripts/run.sh [FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANOVIX_TESTS=OFF >/dev/null
cmake --build build/release --target planovix-cli sample_drawing
build/release/src/planovix-cli info "${1:-build/release/resources/sample.jww}"
