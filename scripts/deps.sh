#!/usr/bin/env bash
# Installs the Debian packages that one kind of work needs, skipping those present.
# Usage: deps.sh build|test|bench|windows
#   build    building and running the program
#   test     building and running every test, and making the Debian package
#   bench    building and running the benchmarks
#   windows  cross-building Qt and the program for Windows, packaging it and
#            testing it under Wine (Qt's source comes from Debian's archive)
set -euo pipefail

build=(
  cmake ninja-build g++ pkg-config librsvg2-bin
  qt6-base-dev libgl-dev libxcb1-dev
  qt6-translations-l10n qt6-wayland fonts-dejavu-core fonts-dejavu-extra
)
test=(
  clang clang-format libclang-rt-14-dev libgtest-dev
  xvfb xdotool x11-utils imagemagick python3-xlib openbox wmctrl xclip
  dbus dbus-x11 at-spi2-core python3-pyatspi orca weston
  desktop-file-utils appstream lintian dpkg-dev file man-db
)
bench=(libbenchmark-dev libgtest-dev)
windows=(
  cmake ninja-build pkg-config librsvg2-bin imagemagick dpkg-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgtest-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 fonts-wine msitools wixl
  python3 python3-fonttools python3-xlib xclip xvfb xdotool x11-utils fonts-dejavu-core fonts-dejavu-extra zip unzip
)

# Qt's source for Windows comes from the archive's source packages, which
# need a deb-src entry beside the binary ones.
ensure_deb_src() {
  local f=/etc/apt/sources.list.d/extremes-src.sources
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 1
  fi
  $sudo tee "$f" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
}

case "${1:-}" in
build) packages=("${build[@]}") ;;
test) packages=("${build[@]}" "${test[@]}" "${bench[@]}") ;;
bench) packages=("${build[@]}" "${bench[@]}") ;;
windows) packages=("${windows[@]}") ;;
*)
  echo "usage: $0 build|test|bench|windows" >&2
  exit 2
  ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

updated=""
if [ "$1" = windows ] && ensure_deb_src; then
  $sudo apt-get update -qq
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
[ -n "$updated" ] || $sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
