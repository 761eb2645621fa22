#!/usr/bin/env bash
# Measures the program under Xvfb and prints figures (nothing here passes or fails):
#   - start-up: from exec to the first presented frame (the window shows the scene);
#   - CPU share of one core at scale 2: paused, the fractals at rest, Bubble Pop at full rate,
#     the street at rest and with its crowd out, the reef at rest and at its busiest;
#   - peak resident memory (GNU time's maximum resident set size).
# Usage: scripts/measure.sh [BUILD_DIR] [SECONDS_PER_PHASE]
# On a machine shared with other work the figures are noisy: say so when quoting them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
program="$build/kumiro"
[ -x "$program" ] || { echo "measure: build the program first ($program)" >&2; exit 1; }
for tool in Xvfb xdotool import /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "measure: $tool is missing (scripts/setup.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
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

# Seconds of CPU (user + system) a process has used so far.
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"
}

# Starts the program on a scene (with extra settings lines) and waits until its window shows a picture. Prints the time
# from exec to that first picture.
start_scene() {
  local scene=$1 extra=${2:-} home="$work/$1"
  mkdir -p "$home/data/quillworth/Wendmere" "$home/run"
  chmod 700 "$home/run"
  printf 'scene=%s\nscale=2\nx=40\ny=40\n%b' "$scene" "$extra" \
    >"$home/data/quillworth/Wendmere/settings.txt"
  local started
  started=$(date +%s.%N)
  XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" TMPDIR="$home" \
    /usr/bin/time -f "%M" -o "$home/time.txt" "$program" 2>"$home/stderr.txt" &
  time_pid=$!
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
}

# CPU share of one core over the next $seconds seconds.
cpu_share() {
  local before after
  before=$(cpu_seconds "$app_pid")
  sleep "$seconds"
  after=$(cpu_seconds "$app_pid")
  python3 -c "print(f'{100 * ($after - $before) / $seconds:.2f}%')"
}

stop_scene() {
  local scene=$1
  kill -TERM "$app_pid" 2>/dev/null || true
  wait "$time_pid" || true
  peak_kib=$(tail -n 1 "$work/$scene/time.txt")
  app_pid=""
}

echo "figures from $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min)"

if start_scene fractals; then
  echo "fractals: window shown after ${mapped} s, first frame after ${first_frame} s"
  echo "fractals at rest, scale 2: $(cpu_share) of a core"
  xdotool mousemove 60 60 >/dev/null
  xdotool windowfocus --sync "$app_window" key space >/dev/null 2>&1 || true
  sleep 0.5
  echo "paused, scale 2: $(cpu_share) of a core"
  stop_scene fractals
  echo "fractals: peak resident memory $((peak_kib / 1024)) MiB"
fi

if start_scene pop 2>/dev/null && ! grep -q "can't open pop" "$work/pop/stderr.txt"; then
  echo "bubble pop: window shown after ${mapped} s, first frame after ${first_frame} s"
  echo "bubble pop at full rate, scale 2: $(cpu_share) of a core"
  stop_scene pop
  echo "bubble pop: peak resident memory $((peak_kib / 1024)) MiB"
else
  [ -n "${app_pid:-}" ] && stop_scene pop
  echo "bubble pop: not in this build yet"
fi

# Keys to the program's window.
keys() {
  xdotool mousemove 60 60 >/dev/null
  xdotool windowfocus --sync "$app_window" key --delay 120 "$@" >/dev/null 2>&1 || true
}

if start_scene street "people=1\ntime=day\n" 2>/dev/null \
  && ! grep -q "can't open street" "$work/street/stderr.txt"; then
  echo "street: window shown after ${mapped} s, first frame after ${first_frame} s"
  keys p  # the camera holds still
  sleep 2
  echo "street at rest (no pan, at most one group out, by day), scale 2: $(cpu_share) of a core"
  # The crowd out: five groups, the camera panning, people sent for, a train and a gust.
  keys p bracketright bracketright bracketright bracketright 2 2 2 3 4
  sleep 1
  keys 2 2
  echo "street with the crowd out (5 groups, pan, a train, a gust), scale 2: $(cpu_share) of a core"
  stop_scene street
  echo "street: peak resident memory $((peak_kib / 1024)) MiB"
else
  [ -n "${app_pid:-}" ] && stop_scene street
  echo "street: not in this build yet"
fi

if start_scene reef "time=day\n" 2>/dev/null \
  && ! grep -q "can't open reef" "$work/reef/stderr.txt"; then
  echo "reef: window shown after ${mapped} s, first frame after ${first_frame} s"
  keys p  # the camera holds still
  sleep 2
  echo "reef at rest (no pan, how busy 3, by day), scale 2: $(cpu_share) of a core"
  # Busiest: how busy 5, the camera panning, schools and a newcomer sent for, food falling.
  keys p bracketright bracketright 3 3 2 4 4 5
  sleep 1
  echo "reef at its busiest (how busy 5, pan, schools, food, a turtle), scale 2: $(cpu_share) of a core"
  stop_scene reef
  echo "reef: peak resident memory $((peak_kib / 1024)) MiB"
else
  [ -n "${app_pid:-}" ] && stop_scene reef
  echo "reef: not in this build yet"
fi
