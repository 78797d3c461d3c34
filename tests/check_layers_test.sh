#!/usr/bin/env bash
# toolkit_layers follows the headers of every form: in a copy of the tree, a second form whose
# header includes a piece of the grid fails it, by name; the copy as it was passes.
# Usage: check_layers_test.sh SOURCE_DIR
set -euo pipefail
check="$(dirname "$0")/check_layers.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp -r "$1/toolkit" "$1/forms" "$tree/"
/usr/bin/python3 "$check" "$tree" >/dev/null || { echo "the copied tree fails as it is"; exit 1; }
printf '#pragma once\n\n#include "GridView.h"\n#include "TForm.h"\n' >"$tree/forms/Unit2.h"
if seen=$(/usr/bin/python3 "$check" "$tree"); then
  echo "a form's header that includes grid/GridView.h passed: $seen"
  exit 1
fi
grep -q "FAIL a form sees grid/GridView.h through its headers" <<<"$seen" || { echo "$seen"; exit 1; }
echo "ok   a second form's header that includes grid/GridView.h fails, by name"
