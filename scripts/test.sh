#!/usr/bin/env bash
# Builds and runs every test: the warning-strict build, then the same suite under ASan + UBSan.
# The optimised build, benchmarks included, is built first so that it stays warning-free too;
# scripts/bench.sh runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
export QT_QPA_PLATFORM=offscreen
echo "== release (build only)"
cmake --preset release >/dev/null
cmake --build --preset release
for preset in dev asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
