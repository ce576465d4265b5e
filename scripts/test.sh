#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: once in a plain
# build and once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

# Configures, builds and tests one of CMakePresets.json's configurations.
run_suite() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  ctest --preset "$1" -j "$(nproc)"
}

echo "== Tests =="
run_suite test
echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
run_suite asan
