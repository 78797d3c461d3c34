#!/usr/bin/env bash
# What installs, as a packager sees it: `cmake --install` into a folder lays out the program, its
# desktop entry, icons, metadata, manual page and licence, each passing its validator; `cpack -G
# DEB` makes a package in which lintian finds no error; the program taken out of the package
# starts.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
pid=""
id=org.extremes.Extremes

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root=$work/root/usr
for file in bin/extremes share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man1/extremes.1.gz share/doc/extremes/copyright \
  share/doc/extremes/changelog.gz; do
  [ -e "$root/$file" ] || { echo "not installed: $file"; exit 1; }
done
for size in 16 22 24 32 48 64 128 256; do
  shape=$(identify -format "%wx%h" "$root/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$shape" = "${size}x${size}" ] || { echo "icon ${size}x${size} is $shape"; exit 1; }
done
desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
man -l "$root/share/man/man1/extremes.1.gz" >/dev/null 2>"$work/man.err" || true
[ ! -s "$work/man.err" ] || { echo "the manual page does not format:"; cat "$work/man.err"; exit 1; }
echo "installed and valid"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "root privileges" | tee "$work/lintian.txt" || true
if grep -q "^E:" "$work/lintian.txt"; then echo "lintian found errors"; exit 1; fi
echo "packaged: $(basename "$deb")"

dpkg-deb -x "$deb" "$work/extracted"
QT_QPA_PLATFORM=offscreen "$work/extracted/usr/bin/extremes" 2>"$work/stderr" &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "the extracted program did not stay up:"; cat "$work/stderr"; exit 1; }
echo "the extracted program started"
