#!/usr/bin/env bash
# Installs the Debian packages that one kind of work needs, skipping those present.
# Usage: deps.sh build|test|bench
#   build  building and running the program
#   test   building and running every test, and making the Debian package
#   bench  building and running the benchmarks
set -euo pipefail

build=(
  cmake ninja-build g++ pkg-config librsvg2-bin
  qt6-base-dev libgl-dev libxcb1-dev
  qt6-translations-l10n qt6-l10n-tools qt6-wayland fonts-dejavu-core fonts-dejavu-extra
)
test=(
  clang clang-format libclang-rt-14-dev libgtest-dev
  xvfb xdotool x11-utils imagemagick python3-xlib openbox wmctrl xclip
  dbus dbus-x11 at-spi2-core python3-pyatspi orca weston
  desktop-file-utils appstream lintian dpkg-dev file man-db
)
bench=(libbenchmark-dev libgtest-dev)

case "${1:-}" in
build) packages=("${build[@]}") ;;
test) packages=("${build[@]}" "${test[@]}" "${bench[@]}") ;;
bench) packages=("${build[@]}" "${bench[@]}") ;;
*)
  echo "usage: $0 build|test|bench" >&2
  exit 2
  ;;
esac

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
