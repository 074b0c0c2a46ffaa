#!/usr/bin/env bash
# Builds everything and runs every test: the unit and file tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the benchmarks' build, and the fuzzers for a bounded time.
# FUZZ_SECONDS (default 420) is the time all fuzzers share; 0 skips them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The printing tests print to a real CUPS queue; what this script starts it stops again.
if [ "$(scripts/cups-pdf-queue.sh start)" = "started" ]; then
  trap 'scripts/cups-pdf-queue.sh stop' EXIT
fi

JOBS=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLANOVIX_SANITIZE=ON \
  -DPLANOVIX_BENCH=OFF >/dev/null
cmake --build build/test -j "$JOBS"
(cd build/test && ctest --output-on-failure -j "$JOBS")

# The benchmarks must keep building; they are run by hand (see bench/README.md).
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANOVIX_TESTS=OFF >/dev/null
cmake --build build/release -j "$JOBS"

FUZZ_SECONDS=${FUZZ_SECONDS:-420}
if [ "$FUZZ_SECONDS" -gt 0 ] && command -v clang++ >/dev/null; then
  CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLANOVIX_FUZZ=ON -DPLANOVIX_TESTS=OFF -DPLANOVIX_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j "$JOBS" --target fuzzers
  scripts/run-fuzzers.sh build/fuzz "$FUZZ_SECONDS"
else
  echo "fuzzers skipped (FUZZ_SECONDS=$FUZZ_SECONDS or no clang++)"
fi
