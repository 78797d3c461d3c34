#!/usr/bin/env bash
# Builds the optimised program and runs every benchmark; each figure is read beside the floor
# that the same run measured. Results: build/release/bench/results.txt
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh bench
cmake --preset release >/dev/null
cmake --build --preset release
export QT_QPA_PLATFORM=offscreen
out=build/release/bench/results.txt
: >"$out"
for bench in startup_bench handlers_bench editing_bench paint_bench store_bench accessibility_bench; do
  build/release/bench/$bench --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true "$@" 2>/dev/null | tee -a "$out"
done
# The history's bound reads the resident size, which what another run freed in the same process
# would blur: three processes of one run each.
for run in 1 2 3; do
  build/release/bench/history_bench "$@" 2>/dev/null | tee -a "$out"
done
