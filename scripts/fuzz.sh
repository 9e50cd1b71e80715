#!/usr/bin/env bash
# The fuzz targets of tests/fuzz, built with clang into ./build-fuzz (or $GF_FUZZ_BUILD_DIR).
#   scripts/fuzz.sh --ci              every target for $GF_FUZZ_SECONDS (8) seconds, through ctest
#   scripts/fuzz.sh TARGET [SECONDS]  one target (e.g. save_records) for SECONDS (600)
#   scripts/fuzz.sh all [SECONDS]     every target, at most $GF_FUZZ_JOBS (4) at once
#   scripts/fuzz.sh --list            the targets
# The build and ctest run $GF_JOBS jobs at once (every core when unset).
# The targets read the resources of the game's own build (./build or $GF_BUILD_DIR), which is
# made first when missing. Without clang and libFuzzer the targets are skipped with a message.
# The build is not optimised (quickest to build for the short runs); GF_FUZZ_OPT=-O1 makes a
# quicker build for long runs.
# Inputs found interesting are kept in build-fuzz/tests/fuzz/work/TARGET/corpus, failures in
# .../artifacts; run a failing input again with: build-fuzz/tests/fuzz/fuzz_TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${GF_BUILD_DIR:-build}"
FUZZ_DIR="${GF_FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${GF_JOBS:-$(nproc 2>/dev/null || echo 2)}"
mode="${1:---ci}"

CXX_FUZZ=""
for c in "${GF_FUZZ_CXX:-}" clang++-14 clang++; do
  if [ -n "$c" ] && command -v "$c" >/dev/null 2>&1; then CXX_FUZZ="$c"; break; fi
done
if [ -z "$CXX_FUZZ" ]; then
  echo "Fuzz targets skipped: no clang++ (Debian: clang-14 libclang-rt-14-dev)"
  exit 0
fi
CC_FUZZ="${CXX_FUZZ/clang++/clang}"

if [ ! -d "$BUILD_DIR/res/Sprites" ]; then ./scripts/build.sh; fi
RES_DIR="$(cd "$BUILD_DIR/res" && pwd)"

cmake -S . -B "$FUZZ_DIR" -DCMAKE_C_COMPILER="$CC_FUZZ" -DCMAKE_CXX_COMPILER="$CXX_FUZZ" -DCMAKE_BUILD_TYPE=Debug \
  -DGF_FUZZ=ON -DGF_BUILD_TESTS=OFF -DGF_BUILD_BENCH=OFF -DGF_FUZZ_RES_DIR="$RES_DIR" \
  -DGF_FUZZ_SECONDS="${GF_FUZZ_SECONDS:-8}" ${GF_FUZZ_OPT:+-DGF_FUZZ_OPT="$GF_FUZZ_OPT"} >/dev/null
if ! grep -q "^GF_HAVE_LIBFUZZER:INTERNAL=1" "$FUZZ_DIR/CMakeCache.txt"; then
  echo "Fuzz targets skipped: $CXX_FUZZ has no libFuzzer (Debian: libclang-rt-14-dev)"
  exit 0
fi
cmake --build "$FUZZ_DIR" --target fuzz_targets -j"$JOBS"
targets=$(ctest --test-dir "$FUZZ_DIR" -N -L fuzz | sed -n 's/.*Test *#[0-9]*: fuzz_//p' | tr '\n' ' ')

case "$mode" in
  --ci)
    status=0
    ctest --test-dir "$FUZZ_DIR" -L fuzz --output-on-failure -j"$JOBS" || status=$?
    # The speed of every target as libFuzzer measured it, the passing ones too.
    for t in $targets; do
      log="$FUZZ_DIR/tests/fuzz/work/$t/log.txt"
      [ -f "$log" ] && grep -aE "^stat::(number_of_executed_units|average_exec_per_sec)" "$log" | sed "s/^/fuzz_$t: /"
    done
    exit "$status"
    ;;
  --list)
    echo "$targets"
    ;;
  *)
    seconds="${2:-600}"
    if [ "$mode" = all ]; then run="$targets"; else run="$mode"; fi
    pids=()
    for t in $run; do
      if [ ! -x "$FUZZ_DIR/tests/fuzz/fuzz_$t" ]; then echo "No fuzz target $t (one of: $targets)"; exit 2; fi
      while [ "$(jobs -rp | wc -l)" -ge "${GF_FUZZ_JOBS:-4}" ]; do wait -n || true; done
      # The same seeds as under ctest, for longer.
      args=$(ctest --test-dir "$FUZZ_DIR" -R "^fuzz_${t}\$" --show-only=json-v1 | python3 -c '
import json, sys
t = json.load(sys.stdin)["tests"][0]["command"]
print("\n".join(t[3:]))')
      mapfile -t extra <<< "$args"
      GF_FUZZ_KEEP_CORPUS=1 GF_FUZZ_RES_DIR="$RES_DIR" nice tests/fuzz/run_fuzz.sh "$FUZZ_DIR/tests/fuzz/fuzz_$t" "$seconds" "${extra[@]}" &
      pids+=($!)
    done
    failed=0
    for p in "${pids[@]}"; do wait "$p" || failed=1; done
    exit "$failed"
    ;;
esac
