#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake --preset program >/dev/null
cmake --build --preset program --target extremes
exec build/program/app/extremes
