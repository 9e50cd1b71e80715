#!/usr/bin/env bash
# Puts the Debian packages Glimmerfin needs in place. Quiet and quick when all are present.
# With --measure also what scripts/measure-frame.sh needs (the build and the tests do not).
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-noto-core fonts-noto-cjk
  libopenal-dev libopenal1
  nlohmann-json3-dev libcairo2-dev gettext
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth sox
  clang-14 libclang-rt-14-dev
)
if [ "${1:-}" = "--measure" ]; then
  PKGS+=(xdotool libgl1-mesa-dri)
fi
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
