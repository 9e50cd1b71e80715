#!/usr/bin/env bash
# Measures the windowed game's CPU cost against the floor (tools/floor: a bare SDL2 loop drawing a
# 1920 x 1080 background and N rotated sprites at 60 frames a second), in the same session, under
# Xvfb with Mesa's software rasteriser (llvmpipe), runs interleaved.
#
#   scripts/measure-frame.sh [BUILD_DIR=build] [REPEATS=3]
#
# Per repetition: the floor with 0 sprites, the game on an empty tank, the floor with 100 sprites,
# the game with 100 fish (20 schooling, two thirds adults) focused, then unfocused, then hidden
# (unmapped, as a minimized window is). Prints CPU milliseconds per frame, the share of a core,
# the ratios, and the time from start to the first frame shown.
# The game runs at a fixed time of day, $GF_MEASURE_LOCAL (default 23:00: night, the lamp on,
# the heaviest frame); 12:00 measures the day. $GF_MEASURE_SETUP adds script lines to the
# 100-fish scene's set-up.
# Needs Xvfb and xdotool: `scripts/install-deps.sh --measure` puts them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
REPEATS="${2:-3}"
GAME="$BUILD/glimmerfin"
FLOOR="$BUILD/tools/floor/gf_floor"
FOCUSED_S="${GF_MEASURE_SECONDS:-8}"
LOCAL_TIME="${GF_MEASURE_LOCAL:-23:00}"
for f in "$GAME" "$FLOOR"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build $BUILD)" >&2; exit 1; }
done
for t in Xvfb xdotool; do
  command -v "$t" >/dev/null || { echo "missing $t: run scripts/install-deps.sh --measure" >&2; exit 1; }
done

WORK="$(mktemp -d)"
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display of its own, as large as two windows side by side.
DISP=":$(( 90 + RANDOM % 400 ))"
Xvfb "$DISP" -screen 0 3300x1000x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY="$DISP"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# No sound device, as the floor has none: $GF_MEASURE_AUDIO=null lets OpenAL mix into nothing,
# which adds the mixer's own cost (it goes on while minimized, as the music does).
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS="${GF_MEASURE_AUDIO:-none}"
ROOT_WIN="$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -1 || true)"

now() { date +%s.%N; }
# The last "stat" line of a stats file: time frames cpu.
last_stat() { awk '$1 == "stat" { t = $2; f = $3; c = $4 } END { print t, f, c }' "$1"; }
wait_first() {  # file -> unix time of the first frame (waits up to 30 s)
  for _ in $(seq 300); do
    if grep -q '^first ' "$1" 2>/dev/null; then awk '$1 == "first" { print $2; exit }' "$1"; return; fi
    sleep 0.1
  done
  echo "no first frame in $1" >&2; exit 1
}
# Two stat samples -> "ms_per_frame share_of_core fps"
span() {
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " ");
    dt = y[1] - x[1]; df = y[2] - x[2]; dc = y[3] - x[3];
    printf "%.3f %.5f %.2f\n", (df > 0 ? 1000 * dc / df : 0), (dt > 0 ? dc / dt : 0), (dt > 0 ? df / dt : 0) }'
}

# The game's scene: 100 fish like the aquarium benchmark, then time to be measured.
make_fish_script() {  # file seconds
  local out="$1" secs="$2"
  {
    echo "wait 0.5"
    local loners=("Goldfish" "Betta" "Platy" "Swordtail" "Dwarf Gourami" "Blue Grass Guppy" "Mystery Snail" "Angelfish")
    declare -A seen=()
    for i in $(seq 0 99); do
      local sp
      if [ "$i" -lt 20 ]; then
        if (( i % 2 )); then sp="Neon Tetra"; else sp="Zebra Danio"; fi
      else sp="${loners[$(( i % 8 ))]}"; fi
      echo "call /root/Globals add_fish_from_game \"$sp\" 0 0 0 -1"
      seen[$sp]=$(( ${seen[$sp]:-0} + 1 ))
      local n="${seen[$sp]}" name="$sp"
      [ "$n" -gt 1 ] && name="$sp$n"
      if (( i % 3 )); then echo "set \"/root/Main/Tank/Fishes/$name\" xp 10000000"; fi
    done
    echo "expect /root/Main/Tank num_tank_fishes == 100"
    # More set-up, for trying what a part of the scene costs (say "set //Lamp lamp_visible false").
    [ -n "${GF_MEASURE_SETUP:-}" ] && printf '%b\n' "$GF_MEASURE_SETUP"
    echo "wait $secs"
    echo "quit"
  } >"$out"
}
make_empty_script() { printf 'wait 0.5\nwait %s\nquit\n' "$2" >"$1"; }

game_window() {  # pid -> window id
  for _ in $(seq 100); do
    local w
    w="$(xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1 || true)"
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
}

declare -a R_FLOOR0 R_GAME0 R_FLOOR100 R_GAME100 R_UNFOC R_HIDDEN R_START_G R_START_F
run_floor() {  # sprites -> "ms share fps start"
  local stats="$WORK/floor_$RANDOM.stats" t0
  t0="$(now)"
  "$FLOOR" "$1" $(( FOCUSED_S + 3 )) "$stats" >/dev/null &
  local pid=$!
  local first; first="$(wait_first "$stats")"
  sleep 2
  local a; a="$(last_stat "$stats")"
  sleep "$FOCUSED_S"
  local b; b="$(last_stat "$stats")"
  wait "$pid" || true
  echo "$(span "$a" "$b") $(awk -v a="$first" -v b="$t0" 'BEGIN { printf "%.3f", a - b }')"
}
run_game() {  # fish(0|100) -> lines "focused ...", "unfocused ...", "hidden ...", "start S"
  local fish="$1" stats="$WORK/game_$RANDOM.stats" data="$WORK/data_$RANDOM" gfs="$WORK/scene.gfs" t0
  mkdir -p "$data"
  local total=$(( FOCUSED_S * 3 + 16 ))
  if [ "$fish" -gt 0 ]; then make_fish_script "$gfs" "$total"; else make_empty_script "$gfs" "$total"; fi
  t0="$(now)"
  GLIMMERFIN_FRAME_STATS="$stats" "$GAME" --windowed --data-dir "$data" --script "$gfs" \
    --fake-time "$(date +%s)" --fake-local "$LOCAL_TIME" >"$WORK/game.log" 2>&1 &
  local pid=$!
  local first; first="$(wait_first "$stats")"
  local win; win="$(game_window "$pid")"
  xdotool windowmove "$win" 0 0 >/dev/null 2>&1 || true
  xdotool windowfocus "$win" >/dev/null 2>&1 || true
  sleep 4
  local a; a="$(last_stat "$stats")"; sleep "$FOCUSED_S"; local b; b="$(last_stat "$stats")"
  echo "focused $(span "$a" "$b")"
  if [ "$fish" -gt 0 ]; then
    # Unfocused: the keyboard focus goes to the root window.
    xdotool windowfocus "$ROOT_WIN" >/dev/null 2>&1 || true
    sleep 2
    a="$(last_stat "$stats")"; sleep "$FOCUSED_S"; b="$(last_stat "$stats")"
    echo "unfocused $(span "$a" "$b")"
    # Hidden: unmapped, as a minimized window is.
    xdotool windowunmap "$win" >/dev/null 2>&1 || true
    sleep 2.5
    a="$(last_stat "$stats")"; sleep "$FOCUSED_S"; b="$(last_stat "$stats")"
    echo "hidden $(span "$a" "$b")"
    xdotool windowmap "$win" >/dev/null 2>&1 || true
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "start $(awk -v a="$first" -v b="$t0" 'BEGIN { printf "%.3f", a - b }')"
  rm -rf "$data"
}

echo "game at $LOCAL_TIME local time; ${FOCUSED_S} s per measured span"
printf '%-34s %10s %8s %7s\n' "case" "CPU ms/f" "cores" "fps"
for rep in $(seq "$REPEATS"); do
  read -r m s f st < <(run_floor 0);   R_FLOOR0+=("$m"); R_START_F+=("$st")
  printf '%-34s %10s %8s %7s\n' "[$rep] floor, 0 sprites" "$m" "$s" "$f"
  while read -r k m s f; do
    case "$k" in
      focused) R_GAME0+=("$m"); printf '%-34s %10s %8s %7s\n' "[$rep] game, empty tank" "$m" "$s" "$f" ;;
      start) R_START_G+=("$m") ;;
    esac
  done < <(run_game 0)
  read -r m s f st < <(run_floor 100); R_FLOOR100+=("$m"); R_START_F+=("$st")
  printf '%-34s %10s %8s %7s\n' "[$rep] floor, 100 sprites" "$m" "$s" "$f"
  while read -r k m s f; do
    case "$k" in
      focused) R_GAME100+=("$m $s"); printf '%-34s %10s %8s %7s\n' "[$rep] game, 100 fish, focused" "$m" "$s" "$f" ;;
      unfocused) R_UNFOC+=("$m $s"); printf '%-34s %10s %8s %7s\n' "[$rep] game, 100 fish, unfocused" "$m" "$s" "$f" ;;
      hidden) R_HIDDEN+=("$s"); printf '%-34s %10s %8s %7s\n' "[$rep] game, 100 fish, hidden" "$m" "$s" "$f" ;;
      start) R_START_G+=("$m") ;;
    esac
  done < <(run_game 100)
done

echo
echo "ratios (per repetition):"
for i in $(seq 0 $(( REPEATS - 1 ))); do
  read -r g100 g100s <<<"${R_GAME100[$i]}"
  read -r u us <<<"${R_UNFOC[$i]}"
  awk -v g0="${R_GAME0[$i]}" -v f0="${R_FLOOR0[$i]}" -v g="$g100" -v f="${R_FLOOR100[$i]}" \
      -v gs="$g100s" -v us="$us" -v h="${R_HIDDEN[$i]}" -v r="$(( i + 1 ))" 'BEGIN {
    printf "[%d] empty tank / 0 sprites: %.2fx   100 fish / 100 sprites: %.2fx (target <= 1.2)\n", r, (f0 > 0 ? g0 / f0 : 0), (f > 0 ? g / f : 0)
    printf "[%d] unfocused CPU / focused CPU: %.1f%% (target < 15%%)   hidden: %.2f%% of a core (target < 0.5%%)\n", r, (gs > 0 ? 100 * us / gs : 0), 100 * h }'
done
echo "start to first frame, game: ${R_START_G[*]} s; floor: ${R_START_F[*]} s"
