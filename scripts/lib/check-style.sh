#!/usr/bin/env bash
# The style checks of the test command:
#   - clang-format: every C++ file of the tree is formatted as .clang-format says;
#   - clang-tidy: the bugprone-* and performance-* checks of .clang-tidy find
#     nothing in the C++ files this branch changes against main (with their
#     headers' sources), or, on main itself, in those of the last commit.
#     TRAWLEX_TIDY=all checks every file instead (several minutes on 2 cores).
#
#   bash scripts/lib/check-style.sh BUILD_DIR    (a build with compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files formatted"

if [[ ${TRAWLEX_TIDY:-changed} == all ]]; then
  changed=("${sources[@]}")
else
  base=$(git merge-base HEAD main 2>/dev/null || true)
  [[ -n $base && $base != "$(git rev-parse HEAD)" ]] || base=$(git rev-parse -q --verify HEAD~1 || true)
  mapfile -t changed < <({ [[ -n $base ]] && git diff --name-only "$base" -- '*.cpp' '*.h'
    git diff --name-only HEAD -- '*.cpp' '*.h'; } | sort -u)
fi

# The sources clang-tidy compiles: changed ones, and those beside changed
# headers; only files the build compiles.
compiled=$(grep -o '"file": "[^"]*"' "$build/compile_commands.json" | sed 's/"file": "//; s/"$//')
files=()
for file in "${changed[@]}"; do
  [[ -f $file ]] || continue
  source=${file%.h}
  source=${source%.cpp}.cpp
  grep -qxF "$PWD/$source" <<<"$compiled" && files+=("$PWD/$source")
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
if ((${#files[@]} == 0)); then
  echo "clang-tidy: no changed file to check"
  exit 0
fi
# clang cannot read GCC's precompiled headers: clang-tidy compiles each file
# with its own includes, from a copy of the compile commands without them.
database=$(mktemp -d)
trap 'rm -rf "$database"' EXIT
sed -E 's# -Winvalid-pch##g; s# -include [^ ]*/cmake_pch\.hxx##g' "$build/compile_commands.json" >"$database/compile_commands.json"
# Findings go to standard output; standard error only counts the warnings
# of system headers that the checks leave out.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy -p "$database" --quiet 2>/dev/null
echo "clang-tidy: ${#files[@]} files clean"
