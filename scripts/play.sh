#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec "./${GF_BUILD_DIR:-build}/glimmerfin" "$@"
