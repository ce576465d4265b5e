#!/usr/bin/env bash
# Installs what is missing, builds Trawlex, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release --target trawlex
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/release/src/app/trawlex; no display is set, so it was not started." >&2
  exit 1
fi
exec build/release/src/app/trawlex
