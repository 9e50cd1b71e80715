#!/usr/bin/env bash
# Installs what is missing and builds the game into ./build (or $GF_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR="${GF_BUILD_DIR:-build}"
JOBS="$(nproc 2>/dev/null || echo 2)"
# $GF_DEBUG_INFO (full or lines) and $GF_UNITY (ON or OFF) are kept by the build folder once given.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${GF_BUILD_TYPE:-RelWithDebInfo}" \
  ${GF_DEBUG_INFO:+-DGF_DEBUG_INFO="$GF_DEBUG_INFO"} ${GF_UNITY:+-DGF_UNITY="$GF_UNITY"} >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
