#!/usr/bin/env bash
# Runs every fuzz target for as long as asked (seconds each, default 600), one after another,
# under the sanitizer build. What they find is kept in build/fuzz-corpus/<target> and seeds the
# next run; an input that crashes a target is written beside it and printed in the target's log.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash scripts/deps.sh test
cmake --preset asan >/dev/null
cmake --build --preset asan --target fuzz_int_text fuzz_layout_reader fuzz_form_loader
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
status=0
for target in int_text:int_text.dict layout_reader:layout.dict form_loader:layout.dict; do
  name=${target%%:*}
  dict=${target#*:}
  corpus=build/fuzz-corpus/$name
  mkdir -p "$corpus"
  echo "== fuzz_$name for ${seconds}s"
  log=build/fuzz-corpus/$name.log
  build/asan/fuzz/fuzz_$name -max_total_time="$seconds" -rss_limit_mb=768 -print_final_stats=1 \
    -dict="fuzz/$dict" -artifact_prefix="$corpus/" "$corpus" "fuzz/corpus/$name" >"$log" 2>&1 || {
    status=1
    tail -n 40 "$log"
  }
  grep -E "^(Done|stat::number_of_executed_units|stat::new_units_added|stat::peak_rss_mb)" "$log" || true
done
exit $status
