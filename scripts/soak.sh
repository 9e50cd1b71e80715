#!/usr/bin/env bash
# Plays the player's road many times headless and tells how resident memory grows per round:
#   scripts/soak.sh [ROUNDS]        (default 20000, about three minutes)
# A round buys a Freshwater Friends pack in the shop, opens it, brushes its four cards into the
# tank and sells them all from the Tank Menu. Growth is taken from a quarter of the rounds on,
# once the allocator has settled; a flat game shows a few bytes a round at most.
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS="${1:-20000}"
BUILD_DIR="${GF_BUILD_DIR:-build}"
cmake --build "$BUILD_DIR" --target glimmerfin >/dev/null
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

ROUND="$(cat <<'EOF'
set /root/Globals money 100000000
action open_shop_hotkey
wait 0.5
click 277 834
wait 0.2
key Escape
wait 0.5
move 140 300
wait 0.3
click 140 300
wait 1.5
press left 400 800
move 609 312
wait 0.1
move 843 312
wait 0.1
move 1077 312
wait 0.1
move 1311 312
wait 0.1
release left 1311 312
wait 1.0
expect /root/Main/Tank num_tank_fishes == 4
click 1363 66
wait 0.5
click 1505 256
wait 0.6
key Escape
wait 0.5
print /root/Main/Tank num_tank_fishes
EOF
)"
{
  echo "wait 0.5"
  echo "set /root/Globals sell_all_warning_flag false"
  for ((i = 0; i < ROUNDS; ++i)); do printf '%s\n' "$ROUND"; done
  echo "quit"
} >"$WORK/soak.gfs"

mkdir "$WORK/data"
"$BUILD_DIR/glimmerfin" --headless --data-dir "$WORK/data" --fixed-delta 0.016666667 --seed 1 \
  --script "$WORK/soak.gfs" >"$WORK/log" 2>&1 &
PID=$!
# One sample a second: rounds done, resident kilobytes.
while kill -0 "$PID" 2>/dev/null; do
  kb="$(awk '/^VmRSS/ {print $2}' "/proc/$PID/status" 2>/dev/null || true)"
  [[ -n "$kb" ]] && echo "$(grep -c num_tank_fishes "$WORK/log" || true) $kb" >>"$WORK/rss"
  sleep 1
done
wait "$PID" || { tail -5 "$WORK/log"; echo "the round went wrong"; exit 1; }
awk -v from="$((ROUNDS / 4))" '
  $1 >= from && !start { r0 = $1; k0 = $2; start = 1 }
  start { r1 = $1; k1 = $2 }
  END {
    if (!start || r1 == r0) { print "too few samples: run more rounds"; exit 1 }
    printf "%d rounds, resident %d KB to %d KB from round %d to %d: %.1f bytes a round\n",
           r1, k0, k1, r0, r1, (k1 - k0) * 1024 / (r1 - r0)
  }' "$WORK/rss"
