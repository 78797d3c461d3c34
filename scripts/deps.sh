#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, skipping those present.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev
  qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra
  libxcb1-dev pkg-config
  xvfb xdotool x11-utils imagemagick python3-xlib openbox wmctrl xclip
  dbus at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
