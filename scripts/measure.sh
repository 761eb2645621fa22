#!/usr/bin/env bash
# Measures the program under Xvfb and prints figures (nothing here passes or fails):
#   - start-up: from exec to the first presented frame (the window shows the scene);
#   - for each renderer and window scale: the share of one core, the CPU seconds used per
#     minute and the pictures presented per second (as the X server sees them) in a quiet
#     street, the street over two minutes with default settings, the street crowded, the reef
#     at rest, Bubble Pop playing, the fractals at rest and paused; each the median of RUNS
#     stretches of SECONDS seconds, with oneko (when installed) measured beside as a reference;
#   - peak resident memory (GNU time's maximum resident set size).
# Usage: scripts/measure.sh [BUILD_DIR] [SECONDS] [RUNS]
#   MEASURE_SETUPS="default:2 software:2 default:3 software:3" chooses renderers and scales
#   ("default" is the platform's own renderer, "software" SDL's software renderer), and
#   MEASURE_SCENES="street reef pop fractals" the scenes.
# On a machine shared with other work the shares of a core are noisy: the CPU seconds a
# process uses are its own work and hold up better under load. Say so when quoting them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
runs=${3:-3}
setups=${MEASURE_SETUPS:-default:2 software:2 default:3 software:3}
scenes=" ${MEASURE_SCENES:-street reef pop fractals} "
wanted() { [[ "$scenes" == *" $1 "* ]]; }
program="$build/kumiro"
[ -x "$program" ] || { echo "measure: build the program first ($program)" >&2; exit 1; }
for tool in Xvfb xdotool /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "measure: $tool is missing (scripts/setup.sh)" >&2; exit 1; }
done
oneko=$(command -v oneko || ls /usr/games/oneko 2>/dev/null || true)

work=$(mktemp -d)
xvfb_pid=""
oneko_pid=""
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$oneko_pid" ] && kill "$oneko_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 120 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "measure: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
export DISPLAY=$display

# The pointer rests in a far corner, away from the program's window: oneko follows it, and a
# cat running over the window would make the X server ask the program to draw again.
away() { xdotool mousemove 1240 760 >/dev/null 2>&1 || true; }
away
if [ -n "$oneko" ]; then
  "$oneko" >/dev/null 2>&1 &
  oneko_pid=$!
fi

# Seconds of CPU (user + system) a process has used so far.
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat" 2>/dev/null || echo 0
}

# Starts the program on a scene at a scale with a renderer (and extra settings lines) and
# waits until its window shows a picture.
start_scene() {
  local scene=$1 scale=$2 driver=$3 extra=${4:-} home="$work/$1-$2-$3"
  rm -rf "$home"
  mkdir -p "$home/data/quillworth/Wendmere" "$home/run"
  chmod 700 "$home/run"
  printf 'scene=%s\nscale=%s\nx=40\ny=40\n%b' "$scene" "$scale" "$extra" \
    >"$home/data/quillworth/Wendmere/settings.txt"
  local started renderer=()
  [ "$driver" = software ] && renderer=(SDL_RENDER_DRIVER=software)
  started=$(date +%s.%N)
  env "${renderer[@]}" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" TMPDIR="$home" \
    /usr/bin/time -f "%M" -o "$home/time.txt" "$program" 2>"$home/stderr.txt" &
  time_pid=$!
  app_home=$home
  app_pid=""
  for _ in $(seq 400); do
    app_pid=$(pgrep -P "$time_pid" -x kumiro || true)
    [ -n "$app_pid" ] && break
    sleep 0.01
  done
  [ -n "$app_pid" ] || { echo "measure: kumiro did not start: $(cat "$home/stderr.txt")" >&2; return 1; }
  local window=""
  for _ in $(seq 2000); do
    window=$(xdotool search --onlyvisible --name '^Kumiro$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    if ! kill -0 "$app_pid" 2>/dev/null; then
      echo "measure: kumiro stopped: $(cat "$home/stderr.txt")" >&2
      return 1
    fi
    sleep 0.005
  done
  [ -n "$window" ] || return 1
  mapped=$(python3 -c "print(f'{$(date +%s.%N) - $started:.2f}')")
  first_frame=$(python3 scripts/first_frame.py "$started" "$window")
  app_window=$window
  if grep -q "can't open $scene" "$home/stderr.txt"; then return 1; fi
}

# One stretch of $1 seconds: "share-of-a-core presents-per-second oneko-share".
sample() {
  local length=$1 before after oneko_before=0 oneko_after=0 presents
  before=$(cpu_seconds "$app_pid")
  [ -n "$oneko_pid" ] && oneko_before=$(cpu_seconds "$oneko_pid")
  presents=$(python3 scripts/presents.py "$app_window" "$length")
  after=$(cpu_seconds "$app_pid")
  [ -n "$oneko_pid" ] && oneko_after=$(cpu_seconds "$oneko_pid")
  python3 -c "print(f'{100 * ($after - $before) / $length:.3f} $presents {100 * ($oneko_after - $oneko_before) / $length:.3f}')"
}

# Prints one phase's line: the median of $runs stretches of $1 seconds each.
measure() {
  local what=$1 length=$2 samples=()
  for _ in $(seq "$runs"); do samples+=("$(sample "$length")"); done
  python3 - "$what" "${samples[@]}" <<'PY'
import statistics, sys
what, rows = sys.argv[1], [list(map(float, s.split())) for s in sys.argv[2:]]
share, presents, oneko = (statistics.median(column) for column in zip(*rows))
spread = ", ".join(f"{r[0]:.2f}" for r in rows)
print(f"  {what:<58} {share:7.2f}% of a core ({spread})  {share * 0.6:6.2f} CPU s/min"
      f"  {presents:5.1f} presents/s  oneko {oneko:.2f}%")
PY
}

stop_scene() {
  kill -TERM "$app_pid" 2>/dev/null || true
  wait "$time_pid" || true
  peak_kib=$(tail -n 1 "$app_home/time.txt")
  app_pid=""
}

# Keys to the program's window; then the pointer goes back to its corner.
keys() {
  xdotool mousemove 60 60 >/dev/null
  xdotool windowfocus --sync "$app_window" key --delay 120 "$@" >/dev/null 2>&1 || true
  away
  sleep 1  # oneko runs back to its corner
}

echo "figures from $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min);" \
  "each figure the median of $runs stretches of $seconds s${oneko:+, oneko beside}"

first_setup=1
for setup in $setups; do
  driver=${setup%%:*}
  scale=${setup##*:}
  echo "renderer $driver, scale $scale:"
  tell_start() {
    [ "$first_setup" = 1 ] && echo "  $1: window shown after ${mapped} s, first frame after ${first_frame} s"
    return 0
  }

  if wanted street && start_scene street "$scale" "$driver" "people=1\ntime=day\n"; then
    tell_start street
    sleep 2
    measure "street quiet (fewest people, by day, camera panning)" "$seconds"
    stop_scene
  else
    [ -n "${app_pid:-}" ] && stop_scene
    wanted street && echo "  street: not in this build yet"
  fi

  if wanted street && [ "$scale" = 2 ] && start_scene street "$scale" "$driver"; then
    sleep 2
    measure "street over two minutes, default settings" "$((120 / runs))"
    stop_scene
  fi

  if wanted street && start_scene street "$scale" "$driver"; then
    # The crowd out: five groups, the camera panning, people sent for, a train and a gust.
    keys bracketright bracketright bracketright bracketright 2 2 2 3 4
    sleep 1
    measure "street crowded (5 groups, pan, a train, a gust)" "$seconds"
    stop_scene
    [ "$first_setup" = 1 ] && echo "  street: peak resident memory $((peak_kib / 1024)) MiB"
  fi

  if wanted reef && start_scene reef "$scale" "$driver" "time=day\n"; then
    tell_start reef
    keys p  # the camera holds still
    sleep 2
    measure "reef at rest (no pan, how busy 3, by day)" "$seconds"
    stop_scene
  else
    [ -n "${app_pid:-}" ] && stop_scene
    wanted reef && echo "  reef: not in this build yet"
  fi

  if wanted pop && start_scene pop "$scale" "$driver"; then
    tell_start "bubble pop"
    measure "Bubble Pop playing" "$seconds"
    stop_scene
  else
    [ -n "${app_pid:-}" ] && stop_scene
    wanted pop && echo "  bubble pop: not in this build yet"
  fi

  if wanted fractals && start_scene fractals "$scale" "$driver"; then
    tell_start fractals
    measure "fractals at rest" "$seconds"
    keys space
    sleep 0.5
    measure "paused (fractals)" "$seconds"
    stop_scene
    [ "$first_setup" = 1 ] && echo "  fractals: peak resident memory $((peak_kib / 1024)) MiB"
  fi
  first_setup=0
done
