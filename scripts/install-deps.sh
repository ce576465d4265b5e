#!/usr/bin/env bash
# Installs the Debian packages Trawlex needs to build, run and test.
# Does nothing when they are all present, so it is cheap to call every time.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xdotool xclip x11-utils imagemagick fonts-dejavu-core libx11-dev libxdamage-dev
  poppler-utils unrtf pandoc libreoffice-writer-nogui
  desktop-file-utils appstream dpkg-dev file librsvg2-bin openbox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
