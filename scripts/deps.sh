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
  qt6-translations-l10n qt6-l10n-tools qt6-wayland fonts-dejavu-core fonts-dejavu-extra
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
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools libgtest-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 fonts-wine msitools wixl
  python3 python3-fonttools python3-xlib xclip xvfb xdotool x11-utils fonts-dejavu-core fonts-dejavu-extra zip unzip
)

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

# What dpkg has configured counts as installed, its triggers still to run or not ("triggers-pending",
# "triggers-awaited": another install is finishing them); an unpacked or half-configured package
# is not, nor one that needs reinstalling.
installed() {
  local status
  while IFS= read -r status; do
    case $status in *" ok installed" | *" ok triggers-pending" | *" ok triggers-awaited") return 0 ;; esac
  done < <(dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null || true)
  return 1
}
# Qt's source for Windows comes from the archive's source packages, which need a deb-src entry
# beside the binary ones.
has_deb_src() { grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; }
add_deb_src() {
  "${as_root[@]}" tee /etc/apt/sources.list.d/extremes-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
new_source=""
[ "$1" != windows ] || has_deb_src || new_source=1
[ ${#missing[@]} -eq 0 ] && [ -z "$new_source" ] && exit 0

as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    if [ ${#missing[@]} -eq 0 ]; then
      echo "No source entry for Qt's source and no sudo to add one: as root, add a deb-src entry for the Debian archive and run  apt-get update" >&2
    else
      echo "Missing packages and no sudo to install them: as root, run  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    fi
    exit 1
  }
  as_root=(sudo "${as_root[@]}")
fi
[ -z "$new_source" ] || add_deb_src
# Another install may hold the package manager's locks: wait for it (seconds) rather than fail.
lock_timeout=${DEPS_LOCK_TIMEOUT:-1800}
apt=(apt-get -o "DPkg::Lock::Timeout=$lock_timeout")
[ ${#missing[@]} -eq 0 ] || echo "Installing: ${missing[*]}"
# apt-get update does not wait for the lists' lock by itself: its message, in English, says so.
waited=0
until out=$("${as_root[@]}" LC_ALL=C "${apt[@]}" update -qq 2>&1); do
  if [[ $out != *"Could not get lock"* ]] || [ $waited -ge "$lock_timeout" ]; then
    printf '%s\n' "$out" >&2
    exit 1
  fi
  [ $waited -gt 0 ] || echo "Waiting for another apt to finish updating the package lists"
  sleep 1
  waited=$((waited + 1))
done
[ -z "$out" ] || printf '%s\n' "$out"
[ ${#missing[@]} -eq 0 ] || "${as_root[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
