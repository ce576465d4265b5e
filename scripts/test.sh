#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: once in a plain
# build and once under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAWLEX_WERROR=ON "$@" >/dev/null
  cmake --build "$dir"
  ctest --test-dir "$dir" --output-on-failure --timeout 300 -j "$(nproc)"
}

echo "== Tests =="
run_suite build/test
echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
run_suite build/asan -DTRAWLEX_SANITIZE=ON -DTRAWLEX_BUILD_BENCH=OFF
