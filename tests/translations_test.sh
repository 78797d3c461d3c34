#!/usr/bin/env bash
# The toolkit's translations hold every word its sources ask for, each translated: lupdate,
# run over the sources into a copy, changes nothing and leaves nothing unfinished.
# Usage: translations_test.sh LUPDATE TOOLKIT_DIR TRANSLATION...
set -euo pipefail
lupdate=$1
toolkit=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent -locations none -no-obsolete "$toolkit" -ts "$copy"
  diff -u "$ts" "$copy" || { echo "$ts: not the words the sources ask for (cmake --build --preset dev --target update_translations)"; status=1; }
  if grep -q 'type="unfinished"' "$copy"; then echo "$ts: a word without its translation"; status=1; fi
done
exit $status
