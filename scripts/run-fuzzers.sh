#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build within one time budget shared equally among them, seeded
# from the real drawings beside the project and from the seeds in fuzz/seeds. Any crash, leak
# or time-out fails the run. The budget stays the same however many fuzzers there are.
# Usage: scripts/run-fuzzers.sh BUILD_DIR TOTAL_SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
total=$2
fixtures=${PLANOVIX_FIXTURES:-../shared/fixtures}
work=$build/fuzz-runs
mkdir -p "$work"

fuzzers=()
for bin in "$build"/fuzz/fuzz_*; do
  [ -x "$bin" ] && fuzzers+=("$bin")
done
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "no fuzzers in $build/fuzz"
  exit 1
fi
# Each fuzzer's share, at least a few seconds so that every one runs its seeds.
seconds=$(( total / ${#fuzzers[@]} ))
[ "$seconds" -ge 5 ] || seconds=5
echo "fuzzers: ${#fuzzers[@]} for ${seconds}s each (${total}s in all)"

for bin in "${fuzzers[@]}"; do
  name=$(basename "$bin")
  corpus=$work/$name/corpus
  mkdir -p "$corpus" "$work/$name/artifacts"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
  case $name in
    fuzz_jww_reader) [ -d "$fixtures/jww" ] && seeds+=("$fixtures/jww") ;;
    fuzz_jws_reader|fuzz_merge) [ -d "$fixtures/jws" ] && seeds+=("$fixtures/jws") ;;
    fuzz_open_path)
      for kind in jww jws; do [ -d "$fixtures/$kind" ] && seeds+=("$fixtures/$kind"); done ;;
  esac
  echo "== $name for ${seconds}s (seeds: ${seeds[*]:-none})"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$name/artifacts/" "$corpus" "${seeds[@]}" 2>"$work/$name/log" || {
    tail -n 60 "$work/$name/log"
    echo "$name FAILED"
    exit 1
  }
  grep -E 'stat::number_of_executed_units|Done' "$work/$name/log" | tail -n 2
done
echo "fuzzers: all clean"
