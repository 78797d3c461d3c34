#!/usr/bin/env bash
# Builds the program for 64-bit Windows on this Debian machine and packages it: Qt from Debian's
# own source, cross-built once into a cache outside the clone, then the program against it,
# leaving build/windows/extremes-<version>-win64.zip and .msi.
# Usage: windows.sh        build and package
#        windows.sh test   the same, then the tests under Wine
# A step that fails says which, and why, in one line; its whole output is in build/windows/logs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/windows
logs=$out/logs
mkdir -p "$logs"
jobs=$(($(nproc) < 8 ? $(nproc) : 8))

# Runs one named step with its output in a log of its own; on failure says in one line which
# step failed and the first thing its tools said about why. The step runs apart, so that its
# first failing command ends it: bash would ignore errors inside a function run as a condition.
step() {
  local step_name=$1
  shift
  echo "== $step_name"
  local began=$SECONDS
  "$@" >"$logs/$step_name.log" 2>&1 &
  if ! wait $!; then
    local why
    why=$(grep -E -m 1 'error:|Error|FAILED:|^E: |fatal|[Nn]o such|not found' "$logs/$step_name.log" || true)
    [ -n "$why" ] || why=$(tail -n 1 "$logs/$step_name.log")
    echo "windows.sh: step '$step_name' failed: ${why:-no output} (log: $logs/$step_name.log)" >&2
    exit 1
  fi
  echo "   $((SECONDS - began)) s"
}

step deps bash scripts/deps.sh windows

# Qt: only what the program and its tests use (Core, Gui, Widgets, Test; the windows, offscreen
# and minimal platforms; the Windows styles). Debian's source lacks the tablet library, so tablet
# events are off; the windows platform needs OpenGL, loaded at run time, and Direct2D, whose
# DirectWrite font database it links to.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_options=(
  -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_opengl_dynamic=ON
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
compiler=$(x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -n 1 || true)
key=$(printf '%s\n' "$qt_version" "$compiler" "${qt_options[@]}" "$(cat cmake/mingw-w64.cmake)" |
  sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/extremes
qt=$cache/qt-${qt_version%%+*}-win64-$key

build_qt() {
  local work
  mkdir -p "$cache"
  work=$(mktemp -d "$cache/.qt-build.XXXXXX")
  # Nothing half-built stays behind, whatever step fails.
  trap 'rm -rf "$work"' EXIT
  # The source of the Linux Qt installed, or the archive's newer revision of the same Qt.
  (cd "$work" && { apt-get source -qq "qt6-base=$qt_version" || apt-get source -qq qt6-base; }) || {
    echo "error: apt-get source qt6-base failed (is there a deb-src entry for the Debian archive?)"
    return 1
  }
  local src
  src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-${qt_version%%+*}*" | head -n 1)
  [ -n "$src" ] || {
    echo "error: no qtbase source unpacked"
    return 1
  }
  cp cmake/mingw-w64.cmake "$work/toolchain.cmake"
  cmake -G Ninja -S "$src" -B "$work/build" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$work/prefix" "${qt_options[@]}"
  cmake --build "$work/build" -j "$jobs"
  cmake --install "$work/build"
  rm -f "$work/prefix/lib/cmake/Qt6/qt.toolchain.cmake"
  # Another run that finished first has put the same Qt in place: that one serves.
  mv -T "$work/prefix" "$qt" 2>/dev/null || [ -d "$qt/lib/cmake/Qt6" ]
  rm -rf "$work"
  trap - EXIT
}

if [ ! -d "$qt" ]; then
  echo "Qt for Windows is not in the cache yet: building it into $qt (about 10 minutes or more)"
  step qt build_qt
fi

# GoogleTest for Windows, from the sources Debian ships, with the same compiler.
gtest_version=$(dpkg-query -W -f='${Version}' libgtest-dev)
gtest_key=$(printf '%s\n' "$gtest_version" "$compiler" "$(cat cmake/mingw-w64.cmake)" | sha256sum | cut -c1-12)
gtest=$cache/gtest-${gtest_version%%-*}-win64-$gtest_key

build_gtest() {
  local work
  mkdir -p "$cache"
  work=$(mktemp -d "$cache/.gtest-build.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  cmake -G Ninja -S /usr/src/googletest -B "$work/build" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$work/prefix"
  cmake --build "$work/build" -j "$jobs"
  cmake --install "$work/build"
  mv -T "$work/prefix" "$gtest" 2>/dev/null || [ -d "$gtest/include/gtest" ]
  rm -rf "$work"
  trap - EXIT
}
[ -d "$gtest" ] || step gtest build_gtest

# The program and its tests, warning-free as on Linux.
step configure cmake -G Ninja -S "$root" -B "$out/build" -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DEXTREMES_WIN_ROOT="$qt;$gtest" \
  -DCMAKE_BUILD_TYPE=Release -DEXTREMES_WERROR=ON \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
step compile cmake --build "$out/build" -j "$jobs" --target extremes toolkit_tests form_tests windows_probe

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/build/CMakeCache.txt")
name=extremes-$version-win64
mingw_runtime=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")" /usr/x86_64-w64-mingw32/lib)

# Copies into FOLDER the DLLs that FILES import, and theirs, from Qt's and the compiler's
# folders; Windows' own DLLs stay where Windows has them.
deploy_dlls() {
  local folder=$1
  shift
  local todo=("$@") seen=" "
  while [ ${#todo[@]} -gt 0 ]; do
    local file=${todo[0]}
    todo=("${todo[@]:1}")
    local dll
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
      case "$seen" in *" ${dll,,} "*) continue ;; esac
      seen="$seen${dll,,} "
      local dir found=""
      for dir in "$qt/bin" "${mingw_runtime[@]}"; do
        if [ -f "$dir/$dll" ]; then
          found=$dir/$dll
          break
        fi
      done
      [ -n "$found" ] || continue
      # Without their symbols: Windows links by the export tables alone.
      x86_64-w64-mingw32-strip --strip-unneeded -o "$folder/$dll" "$found"
      todo+=("$found")
    done
  done
}

# Lays out FOLDER as the program runs from it: the executable, its DLLs, Qt's plugins for
# Windows' screen and styles, Qt's translations, and qt.conf, which points Qt at them.
lay_out() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder/plugins/platforms" "$folder/plugins/styles" "$folder/translations"
  x86_64-w64-mingw32-strip -o "$folder/extremes.exe" "$out/build/app/extremes.exe"
  x86_64-w64-mingw32-strip --strip-unneeded -o "$folder/plugins/platforms/qwindows.dll" \
    "$qt/plugins/platforms/qwindows.dll"
  x86_64-w64-mingw32-strip --strip-unneeded -o "$folder/plugins/styles/qwindowsvistastyle.dll" \
    "$qt/plugins/styles/qwindowsvistastyle.dll"
  deploy_dlls "$folder" "$folder/extremes.exe" "$folder"/plugins/*/*.dll
  cp /usr/share/qt6/translations/qtbase_*.qm "$folder/translations/"
  cp LICENSE "$folder/LICENSE.txt"
  printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' >"$folder/qt.conf"
}

package_zip() {
  rm -rf "$out/stage" "$out/$name.zip"
  lay_out "$out/stage/$name"
  (cd "$out/stage" && zip -q -r -X "$out/$name.zip" "$name")
}
step zip package_zip

make_msi() {
  cd "$out"
  /usr/bin/python3 "$root/scripts/windows_msi.py" "stage/$name" "$version" build/app/icons/extremes.ico >"$name.wxs"
  wixl -a x64 -o "$name.msi" "$name.wxs"
}
step msi make_msi

echo "Built $out/$name.zip and $out/$name.msi"
[ "${1:-}" = test ] || exit 0

# The test suites' folder, laid out as the program's, with Qt's offscreen platform and the fonts
# that platform reads from Qt's own font folder, lib/fonts, rather than from Windows: the sans
# faces that fontconfig gives the tests on Linux, and nothing else for Qt to fall back on. Qt
# reads a face's family there by its typographic name, which makes DejaVu Sans Condensed one
# width of DejaVu Sans; fontconfig and Windows know it as a family of its own, as the copies are.
lay_out_tests() {
  local folder=$out/tests
  rm -rf "$folder"
  mkdir -p "$folder/plugins/platforms" "$folder/translations" "$folder/lib/fonts"
  cp "$out/build/tests/toolkit_tests.exe" "$out/build/tests/form_tests.exe" "$folder/"
  cp "$qt/plugins/platforms/qoffscreen.dll" "$folder/plugins/platforms/"
  deploy_dlls "$folder" "$folder"/*.exe "$folder/plugins/platforms/qoffscreen.dll"
  cp /usr/share/qt6/translations/qtbase_*.qm "$folder/translations/"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-*.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed*.ttf "$folder/lib/fonts/"
  /usr/bin/python3 - "$folder"/lib/fonts/DejaVuSansCondensed*.ttf <<'PY'
import sys
from fontTools.ttLib import TTFont
for path in sys.argv[1:]:
    font = TTFont(path)
    font["name"].names = [n for n in font["name"].names if n.nameID not in (16, 17)]
    font.save(path)
PY
  printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' >"$folder/qt.conf"
}
step tests-layout lay_out_tests

echo "== tests under Wine"
bash tests/x11_session.sh bash tests/windows/windows_test.sh "$out/tests" "$out/$name.zip" "$out/$name.msi" \
  "$out/build/tests/windows_probe.exe" "$out/test-output"
