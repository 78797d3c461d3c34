#!/usr/bin/env bash
# scripts/deps.sh against a package manager of its own: a dpkg-query that reports the states
# given, an apt-get and a sudo that only note how they were called, an id that says who runs.
# What dpkg has configured counts as installed, triggers pending or not; the lists' lock that
# another apt holds is waited for; without root and without sudo one line says what to run.
# Usage: deps_test.sh SOURCE_DIR
set -euo pipefail
deps=$1/scripts/deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/nosudo"

# The states the fake dpkg-query reports, one "package|status" a line; a package not listed is
# installed, a package listed as "unknown" dpkg never heard of.
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/bash
package=${!#}
found=0
while IFS='|' read -r name status; do
  [ "$name" = "$package" ] || continue
  found=1
  if [ "$status" = unknown ]; then
    echo "dpkg-query: no packages found matching $package" >&2
    exit 1
  fi
  echo "$status"
done <"$FAKE/states"
[ $found -eq 1 ] || echo "install ok installed"
EOF
# apt-get notes its arguments; its update finds the lists locked as many times as $FAKE/locked says.
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $*" >>"$FAKE/calls"
if [[ " $* " == *" update "* ]]; then
  read -r locked <"$FAKE/locked"
  if [ "$locked" = offline ]; then echo "E: Failed to fetch http://deb.debian.org/" >&2; exit 100; fi
  if [ "$locked" -gt 0 ]; then
    echo $((locked - 1)) >"$FAKE/locked"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
  fi
fi
EOF
cat >"$work/bin/sudo" <<'EOF'
#!/bin/bash
echo "sudo" >>"$FAKE/calls"
exec "$@"
EOF
cat >"$work/bin/id" <<'EOF'
#!/bin/bash
echo "$FAKE_UID"
EOF
chmod +x "$work"/bin/*
for tool in env sleep grep; do
  ln -s "$(command -v $tool)" "$work/bin/$tool"
  ln -s "$(command -v $tool)" "$work/nosudo/$tool"
done
for tool in dpkg-query apt-get id; do ln -s "$work/bin/$tool" "$work/nosudo/$tool"; done

failed=0
# WHAT, WHO (root, user, user-without-sudo), LISTS LOCKED (times, or offline), 0 or "fails",
# the calls expected (one a line), then the states, one "package|status" an argument.
check() {
  local what=$1 who=$2 locked=$3 expected_status=$4 expected_calls=$5
  shift 5
  export FAKE=$work/case
  rm -rf "$FAKE" && mkdir "$FAKE"
  printf '%s\n' "$@" >"$FAKE/states"
  echo "$locked" >"$FAKE/locked"
  : >"$FAKE/calls"
  local path=$work/bin uid=0
  [ "$who" = root ] || uid=1000
  [ "$who" != user-without-sudo ] || path=$work/nosudo
  local status=0
  FAKE_UID=$uid PATH=$path DEPS_LOCK_TIMEOUT=30 /bin/bash "$deps" build >"$FAKE/out" 2>"$FAKE/err" || status=$?
  local calls
  calls=$(cat "$FAKE/calls")
  local ended=$status
  [ "$expected_status" != fails ] || [ "$status" -eq 0 ] || ended=fails
  if [ "$ended" != "$expected_status" ] || [ "$calls" != "$expected_calls" ]; then
    echo "FAIL $what: status $status (expected $expected_status)"
    echo "  calls:"; sed 's/^/    /' "$FAKE/calls"
    echo "  expected:"; printf '%s\n' "$expected_calls" | sed 's/^/    /'
    echo "  output:"; sed 's/^/    /' "$FAKE/out" "$FAKE/err"
    failed=1
    return
  fi
  echo "ok $what"
}
update="apt-get -o DPkg::Lock::Timeout=30 update -qq"
install="apt-get -o DPkg::Lock::Timeout=30 install -y -qq --no-install-recommends"

check "configured packages count as installed, triggers pending or awaited" root 0 0 "" \
  "cmake|install ok triggers-pending" "g++|install ok triggers-awaited" "qt6-base-dev|hold ok installed"
check "what is not configured, or needs reinstalling, or is unknown, is installed" root 0 0 \
  "$update"$'\n'"$install cmake ninja-build g++ pkg-config" \
  "cmake|install ok half-configured" "ninja-build|install ok unpacked" \
  "g++|install reinstreq half-installed" "pkg-config|unknown"
check "a package installed for two architectures, one of them removed" root 0 0 "" \
  "libgl-dev|deinstall ok config-files" "libgl-dev|install ok installed"
check "a user with sudo installs through it" user 0 0 \
  "sudo"$'\n'"$update"$'\n'"sudo"$'\n'"$install cmake" \
  "cmake|unknown ok not-installed"
check "the lists' lock that another apt holds is waited for" root 2 0 \
  "$update"$'\n'"$update"$'\n'"$update"$'\n'"$install cmake" \
  "cmake|unknown"
check "a failing update fails at once" root offline fails "$update" "cmake|unknown"
check "without root and without sudo nothing runs" user-without-sudo 0 fails "" "cmake|unknown"
err=$(cat "$work/case/err")
if [ "$(wc -l <"$work/case/err")" -ne 1 ] || [[ $err != *"as root, run  apt-get update && apt-get install --no-install-recommends cmake" ]]; then
  echo "FAIL without root and without sudo, what to run instead is not said in one line:"
  cat "$work/case/err"
  failed=1
fi
exit $failed
