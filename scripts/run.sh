#!/usr/bin/env bash
# Installs what is missing, builds Trawlex, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAWLEX_BUILD_TESTS=OFF -DTRAWLEX_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target trawlex
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/release/src/app/trawlex; no display is set, so it was not started." >&2
  exit 1
fi
exec build/release/src/app/trawlex
