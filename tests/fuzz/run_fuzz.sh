#!/usr/bin/env bash
# Runs one fuzz target for a bounded time and fails on any crash, hang, leak or sanitizer report.
#   run_fuzz.sh TARGET SECONDS WORKDIR SEED...
# A SEED is a file, a folder (its files), or FOLDER//PATTERN (files below it whose names match);
# an argument starting with "-" is a flag for libFuzzer instead.
# New inputs collect in WORKDIR/corpus; what failed lands in
# WORKDIR/artifacts and is named on the last lines.
# The corpus of earlier runs is kept only with GF_FUZZ_KEEP_CORPUS=1 (the long runs by hand), so
# that a bounded run does not first spend its time on everything found before.
set -euo pipefail
target="$1" seconds="$2" work="$3"
shift 3
if [ "${GF_FUZZ_KEEP_CORPUS:-0}" != 1 ]; then rm -rf "$work/corpus" "$work/artifacts"; fi
mkdir -p "$work/corpus" "$work/artifacts"
rm -rf "$work/seeds"
mkdir -p "$work/seeds"
n=0
flags=()
add_seed() { n=$((n + 1)); cp -- "$1" "$work/seeds/$n-$(basename -- "$1")"; }
for seed in "$@"; do
  if [[ "$seed" == -* ]]; then
    flags+=("$seed")
  elif [[ "$seed" == *//* ]]; then
    dir="${seed%%//*}" pattern="${seed#*//}"
    [ -d "$dir" ] || continue
    while IFS= read -r -d '' f; do add_seed "$f"; done < <(find "$dir" -type f -name "$pattern" -size -1024k -print0 | head -z -n 300)
  elif [ -d "$seed" ]; then
    while IFS= read -r -d '' f; do add_seed "$f"; done < <(find "$seed" -type f -size -1024k -print0 | head -z -n 300)
  elif [ -f "$seed" ]; then
    add_seed "$seed"
  fi
done
name="$(basename -- "$target")"
echo "$name: $n seeds, $(find "$work/corpus" -type f | wc -l) inputs kept from earlier runs, ${seconds}s"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0}"
status=0
# A log past 100 MB (a decoder that only prints warnings) ends the run: that is a hang too.
( ulimit -f 100000
  exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -malloc_limit_mb=2048 -max_len=65536 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$work/artifacts/" ${flags[@]+"${flags[@]}"} \
    "$work/corpus" "$work/seeds" ) > "$work/log.txt" 2>&1 || status=$?
grep -aE "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)" "$work/log.txt" | sed "s/^/$name: /" || true
if [ "$status" -ne 0 ]; then
  tail -n 80 "$work/log.txt"
  echo "$name: FAILED (exit $status); inputs in $work/artifacts:"
  ls -1 "$work/artifacts"
  exit 1
fi
echo "$name: no findings"
