#!/usr/bin/env bash
# Installs the Debian packages Trawlex needs, for one of two purposes:
#
#   install-deps.sh run    to build and run the program
#   install-deps.sh test   the same, plus the tools the tests, benchmarks,
#                          fuzzers and style checks use
#
# Does nothing when they are all present, so it is cheap to call every time.
# As root it installs what is missing with apt-get; as anyone else it names
# the packages and the command that installs them, and fails.
set -euo pipefail

run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-qpa-plugins libgl-dev fonts-dejavu-core
)
test_packages=(
  "${run_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xdotool xclip x11-utils imagemagick libx11-dev libxdamage-dev
  poppler-utils unrtf pandoc libreoffice-writer-nogui
  desktop-file-utils appstream dpkg-dev file librsvg2-bin openbox
)

case ${1:-} in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

if ((EUID != 0)); then
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
