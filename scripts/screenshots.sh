#!/usr/bin/env bash
# Builds Trawlex and photographs it under Xvfb in every state a user sees,
# writing PNG files into docs/screenshots/ (the README shows them). Run it
# again whenever the look changes and commit the images it writes.
#
#   bash scripts/screenshots.sh [OUTPUT_DIR]
#
# It uses the test command's build (the preset "test", in build/test) and builds
# only the program and the test helper.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

build=build/test
output=$(realpath -m "${1:-docs/screenshots}")
cmake --preset test >/dev/null
cmake --build --preset test --target trawlex trawlex_e2e_xtool

mkdir -p "$output"
TRAWLEX_E2E_XTOOL=$(realpath "$build/tests/e2e/trawlex_e2e_xtool") \
TRAWLEX_E2E_PICTURES=$PWD/src/app/pictures \
TRAWLEX_E2E_ARTEFACTS=$(realpath -m "$build/screenshots-artefacts") \
    bash scripts/lib/screenshot-states.sh "$build/src/app/trawlex" "$output"
