#!/usr/bin/env bash
# Builds Trawlex and photographs it under Xvfb in every state a user sees,
# writing PNG files into docs/screenshots/ (the README shows them). Run it
# again whenever the look changes and commit the images it writes.
#
#   bash scripts/screenshots.sh [OUTPUT_DIR]
#
# TRAWLEX_BUILD_DIR picks the build directory (build/test, the test command's,
# by default); only the program and the test helper are built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

build=${TRAWLEX_BUILD_DIR:-build/test}
output=$(realpath -m "${1:-docs/screenshots}")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAWLEX_WERROR=ON >/dev/null
cmake --build "$build" --target trawlex trawlex_e2e_xtool

mkdir -p "$output"
TRAWLEX_E2E_XTOOL=$(realpath "$build/tests/e2e/trawlex_e2e_xtool") \
TRAWLEX_E2E_PICTURES=$PWD/src/app/pictures \
TRAWLEX_E2E_ARTEFACTS=$(realpath -m "$build/screenshots-artefacts") \
    bash scripts/lib/screenshot-states.sh "$build/src/app/trawlex" "$output"
