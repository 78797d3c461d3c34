#!/usr/bin/env bash
# A new user's first steps, in a copy of the source tree: `bash scripts/run.sh` (with no display,
# so that the program, once built, ends at once), then the README's install commands as written,
# in the order written: the install into a staging folder, the Debian package, and the package
# that the last command installs, which must name one file holding the manual page and the
# change log.
# Usage: readme_install_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/src" -xf -
cd "$work/src"

# What run.sh builds, and nothing more; the program it starts finds no display and says so.
status=0
env -i PATH="$PATH" HOME="$work" CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
  bash scripts/run.sh >"$work/run.out" 2>"$work/run.err" || status=$?
if [ "$status" -ne 1 ] || [[ $(tail -n 1 "$work/run.err") != "extremes: there is no display"* ]]; then
  echo "scripts/run.sh did not build and start the program (status $status):"
  tail -n 30 "$work/run.out" "$work/run.err"
  exit 1
fi
echo "scripts/run.sh built the program and started it"

# The commands of the README's section "Installing", each line as written.
mapfile -t commands < <(awk '/^## Installing/{section=1} section && /^```/{if (block) exit; block=1; next}
  block{print}' README.md)
[ ${#commands[@]} -eq 3 ] || { echo "the README's install commands are not the three expected:"; printf '%s\n' "${commands[@]}"; exit 1; }
for command in "${commands[@]}"; do
  command=${command%%#*}
  command=${command%"${command##*[![:space:]]}"}
  echo "\$ $command"
  case $command in
  "cmake --install "*)
    # Staged: DESTDIR, as the README's comment offers.
    DESTDIR="$work/stage" bash -c "$command" >"$work/step.out" 2>&1 || { cat "$work/step.out"; exit 1; } ;;
  "sudo apt install "*)
    # Not installed here: the file it names must be one package, holding the whole install.
    # shellcheck disable=SC2206
    debs=(${command#sudo apt install })
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then echo "names no one package: ${debs[*]}"; exit 1; fi
    dpkg-deb --contents "${debs[0]}" >"$work/contents.txt"
    for file in /usr/share/man/man1/extremes.1.gz /usr/share/doc/extremes/changelog.gz /usr/bin/extremes; do
      grep -q " \.$file\$" "$work/contents.txt" || { echo "the package lacks $file"; exit 1; }
    done ;;
  *)
    bash -c "$command" >"$work/step.out" 2>&1 || { cat "$work/step.out"; exit 1; } ;;
  esac
done
for file in bin/extremes share/man/man1/extremes.1.gz share/doc/extremes/changelog.gz; do
  [ -e "$work/stage/usr/local/$file" ] || { echo "not installed: $file"; exit 1; }
done
echo "the README's install commands work after scripts/run.sh"
