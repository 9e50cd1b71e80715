#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, end-to-end, a benchmark smoke run,
# and each fuzz target for a few seconds in a clang build of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
# Line tables are all a failing test's stack trace needs; the libraries compiled a few sources
# at a time build from scratch in about half the time.
GF_DEBUG_INFO="${GF_DEBUG_INFO:-lines}" GF_UNITY="${GF_UNITY:-ON}" ./scripts/build.sh
BUILD_DIR="${GF_BUILD_DIR:-build}"
JOBS="$(nproc 2>/dev/null || echo 2)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS"
if [ -x "$BUILD_DIR/bench/glimmerfin_bench" ]; then
  "$BUILD_DIR/bench/glimmerfin_bench" --benchmark_min_time=0.05
fi
./scripts/fuzz.sh --ci
