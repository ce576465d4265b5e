#!/usr/bin/env bash
# Installs what is missing, checks the code's style, builds, and runs every
# test twice: once in a plain build and once under AddressSanitizer +
# UndefinedBehaviorSanitizer (with LeakSanitizer). The tests labelled
# "threads" run a third time, under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

# Configures, builds and tests one of CMakePresets.json's configurations.
run_suite() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  ctest --preset "$1" -j "$(nproc)"
}

# Builds only what the tests labelled "threads" run, then runs them; with no
# such test it builds and runs nothing.
run_thread_tests() {
  local build=build/tsan
  cmake --preset tsan >/dev/null
  local -a wanted targets=()
  mapfile -t wanted < <(cmake -DBUILD="$PWD/$build" -DLABEL=threads -P scripts/lib/test-programs.cmake 2>&1)
  if ((${#wanted[@]})); then
    # Of the files named, those the build makes.
    mapfile -t targets < <(ninja -C "$build" -t targets all | cut -d: -f1 | grep -xF -f <(printf '%s\n' "${wanted[@]}") || true)
  fi
  ((${#targets[@]} == 0)) || cmake --build --preset tsan --target "${targets[@]}"
  ctest --preset tsan -j "$(nproc)"
}

echo "== Tests =="
run_suite test
echo "== Style =="
bash scripts/lib/check-style.sh build/test
echo "== Tests under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer =="
run_suite asan
echo "== Tests labelled threads under ThreadSanitizer =="
run_thread_tests
