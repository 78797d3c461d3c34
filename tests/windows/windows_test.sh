#!/usr/bin/env bash
# The Windows build under Wine, on a prefix of its own made for this run: the GoogleTest suites on
# Qt's offscreen platform, then the real program from the zip and from the installer on Wine's
# own desktop, which draws Windows' frames. Every wait is bounded and says what never came.
# Usage: windows_test.sh TESTS_DIR ZIP MSI PROBE OUT_DIR   (run inside x11_session.sh)
set -euo pipefail
tests=$1
zip=$2
msi=$3
probe_exe=$4
out=$5
mkdir -p "$out"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No .NET or HTML engine: the prefix would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Qt's platform is Windows' own unless a test names one.
unset QT_QPA_PLATFORM
export LANG=C.UTF-8 LC_ALL=C.UTF-8
cleanup() {
  timeout 30 wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
fail() {
  echo "FAIL: $1"
  failed=$((failed + 1))
}
ok() {
  echo "ok: $1"
  passed=$((passed + 1))
}
probe() { timeout 60 wine "$probe_exe" "$@"; }

echo "== the Wine prefix"
timeout 180 wine wineboot -i >"$out/wineboot.log" 2>&1 || {
  echo "windows_test: wineboot did not make the prefix in 180 s"
  exit 1
}
# Every program opens on Wine's desktop: a window of 1280x800 on the X server, with Windows' frames.
timeout 60 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d extremes /f >/dev/null
timeout 60 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v extremes /d 1280x800 /f >/dev/null
timeout 60 wineserver -w

# Tests left out on Windows, each with why; none is left out silently.
skips=(
  "GridHistory.StepsLetGoWithNoEventLoopBetweenAreFreedAsTheyGo  the heap's bytes in use, which Windows' C runtime does not count: the process's private memory stands for them, and a freed block does not bring it down"
  "GridHistory.AStepLetGoPastTheBoundIsFreedOnceTheEventIsOver  the same"
  "CellStore.APasteKeepsNothingForTheEmptyCellsItWrote  the same"
)
skip_filter=""
for s in "${skips[@]}"; do
  skip_filter="$skip_filter:${s%% *}"
done

for suite in toolkit_tests form_tests; do
  echo "== $suite"
  status=0
  (cd "$tests" && QT_QPA_PLATFORM=offscreen timeout 900 wine "$suite.exe" --gtest_filter="*-${skip_filter#:}") \
    2>&1 | tr -d '\r' >"$out/$suite.log" || status=$?
  grep -E '^\[  (PASSED|FAILED|SKIPPED) |^\[==========\] [0-9]+ tests' "$out/$suite.log" || true
  if [ "$status" -eq 0 ]; then ok "$suite"; else
    grep -E '^\[  FAILED  \]' "$out/$suite.log" | sort -u || true
    fail "$suite (exit status $status, log: $out/$suite.log)"
  fi
done
for s in "${skips[@]}"; do echo "left out on Windows: $s"; done

# start EXE: the program on Wine's desktop, its exit status kept in $work/status.
start() {
  rm -f "$work/status"
  (
    status=0
    timeout 120 wine "$1" >"$out/program.log" 2>&1 || status=$?
    echo "$status" >"$work/status"
  ) &
}
# ended: the program's exit status once it has ended, within 30 s.
ended() {
  for _ in $(seq 600); do
    [ -s "$work/status" ] && { cat "$work/status"; return 0; }
    sleep 0.05
  done
  echo "never ended"
}
# ended_well [WHAT]: the program has ended with exit status 0, or says what WHAT ended with.
ended_well() {
  local status
  status=$(ended)
  [ "$status" = 0 ] || { echo "${1:-the program}'s exit status: $status"; return 1; }
}
# After a failed test: whatever it left running goes, so that the next starts afresh.
stop_programs() {
  timeout 30 wineserver -k 2>/dev/null || true
  ended >/dev/null
}
# The row as the grid holds it: Ctrl+A and Ctrl+C in it, read from the clipboard.
row() { probe keys ctrl+a ctrl+c && probe clipboard; }

# The program as a person meets it: the window at its designed bounds, Windows' frame included;
# a count typed and «Создать» pressed from the keyboard; a row typed and «Преобразовать» pressed.
exchange() {
  local geometry
  geometry=$(probe window Form1 60) || return 1
  [ "$geometry" = "83 122 485 209" ] || { echo "the window's outer bounds are $geometry"; return 1; }
  probe focus Form1 || return 1
  # The grid has the keyboard first; Ctrl+Tab leaves it for «Создать», Tab goes on to the count.
  probe keys ctrl+tab tab text:4 shift+tab space || return 1
  probe keys shift+tab text:8 tab text:-3 tab text:15 tab text:0 ctrl+shift+tab space tab || return 1
  local got
  for _ in $(seq 20); do
    got=$(row) || return 1
    [ "$got" = "$(printf '8\t15\t-3\t0')" ] && break
    sleep 0.5
  done
  [ "$got" = "$(printf '8\t15\t-3\t0')" ] || { echo "the row is \"$got\""; return 1; }
  # What a person sees of Wine's desktop now, kept for looking at.
  import -window root "$out/desktop.png" 2>/dev/null || true
  probe close Form1 || return 1
  ended_well || return 1
}

app=$work/app
mkdir -p "$app"
unzip -q "$zip" -d "$app"
folder=$(find "$app" -mindepth 1 -maxdepth 1 -type d | head -n 1)

echo "== the executable's own resources"
# Windows' every size of the main icon, and the version the zip is named by.
version=$(basename "$zip" | sed 's/^extremes-\(.*\)-win64\.zip$/\1/')
resources=$(probe resources "$folder/extremes.exe" || true)
if [ "$resources" = "main icon IDI_ICON1, 10 images, version $version" ]; then ok "the executable's own resources"
else fail "the executable's own resources: $resources"; fi

echo "== the program from the zip"
start "$folder/extremes.exe"
if exchange; then ok "the program from the zip"; else
  fail "the program from the zip"
  stop_programs
fi

echo "== the error box of a renamed program"
cp "$folder/extremes.exe" "$folder/Sample.Test.exe"
error_box() {
  probe window Form1 60 >/dev/null && probe focus Form1 || return 1
  # A count that is no number: the error box, captioned by the executable's name.
  probe keys ctrl+tab tab text:abc shift+tab space || return 1
  probe window Sample 20 >/dev/null || return 1
  probe focus Sample && probe keys ctrl+c || return 1
  local message
  message=$(probe clipboard) || return 1
  case "$message" in *abc*) ;; *) echo "the box says \"$message\""; return 1 ;; esac
  probe keys enter && probe gone Sample 10 || return 1
  probe close Form1 || return 1
  ended_well || return 1
}
start "$folder/Sample.Test.exe"
if error_box; then ok "the error box of a renamed program"; else
  fail "the error box of a renamed program"
  stop_programs
fi

echo "== the task-bar button"
# The button is the application's, labelled by its title, while the window keeps its caption: a
# window of the application's owns the form, which has no button of its own, and the button
# activates, minimises and restores the form; the form's own minimise button and its system
# menu minimise it the same way. An error box adds no button, and the button gives it the
# keyboard; the button's close ends the program as the window's does.
taskbar() {
  local title=$1 got
  probe window Form1 60 >/dev/null && probe focus Form1 || return 1
  got=$(probe taskbar Form1) || return 1
  [ "$got" = "buttons: $title; Form1 owned by: $title (the button's window)" ] || { echo "$got"; return 1; }
  got=$(probe activate Form1) || return 1
  [ "$got" = Form1 ] || { echo "the button gave the keyboard to: $got"; return 1; }
  local by
  for by in button window menu; do
    got=$(probe minimize Form1 $by) || return 1
    [ "$got" = "minimized: Form1 hidden, button iconic; restored: Form1 shown, active, 83 122 485 209" ] ||
      { echo "minimized by the $by: $got"; return 1; }
  done
  probe keys ctrl+tab tab text:abc shift+tab space || return 1
  probe window "$title" 20 >/dev/null || return 1
  got=$(probe taskbar "$title") || return 1
  [ "$got" = "buttons: $title; $title owned by: Form1" ] || { echo "with the error box: $got"; return 1; }
  got=$(probe activate "$title") || return 1
  [ "$got" = "$title" ] || { echo "with the error box, the button gave the keyboard to: $got"; return 1; }
  probe focus "$title" && probe keys enter && probe gone "$title" 10 || return 1
  # Closed by the window's own close or by the button's.
  probe close Form1 ${2:-} || return 1
  ended_well || return 1
}
# The executable, the title it gives, and what closes the window at the end.
for case in "extremes.exe extremes" "Sample.Test.exe Sample button"; do
  read -r exe title close <<<"$case"
  start "$folder/$exe"
  if taskbar "$title" $close; then ok "the task-bar button of $exe"; else
    fail "the task-bar button of $exe"
    stop_programs
  fi
done

echo "== the busy cursor"
busy_cursor() {
  /usr/bin/python3 "$(dirname "$0")/busy_cursor_check.py" "$probe_exe" || return 1
  ended_well || return 1
}
start "$folder/extremes.exe"
if busy_cursor; then ok "the busy cursor"; else
  fail "the busy cursor"
  stop_programs
fi

echo "== the installer"
installed="$WINEPREFIX/drive_c/Program Files/extremes"
# The machine's Start menu on Windows; Wine's installer puts a machine's entries in the user's.
start_menu_entry() {
  find "$WINEPREFIX/drive_c/ProgramData" "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Extremes.lnk' \
    2>/dev/null | grep -q .
}
installer() {
  timeout 300 wine msiexec /i "$(winepath -w "$msi")" /qn || { echo "the silent install failed"; return 1; }
  [ -f "$installed/extremes.exe" ] || { echo "nothing installed under Program Files"; return 1; }
  start_menu_entry || { echo "no Start menu entry"; return 1; }
  start 'C:\Program Files\extremes\extremes.exe'
  probe window Form1 60 >/dev/null || return 1
  probe close Form1 || return 1
  ended_well "the installed program" || return 1
  timeout 300 wine msiexec /x "$(winepath -w "$msi")" /qn || { echo "the silent uninstall failed"; return 1; }
  [ ! -e "$installed" ] || { echo "left behind: $(find "$installed" | head -n 5 | tr '\n' ' ')"; return 1; }
  ! start_menu_entry || { echo "the Start menu entry is left behind"; return 1; }
}
if installer; then ok "the installer"; else fail "the installer"; fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
