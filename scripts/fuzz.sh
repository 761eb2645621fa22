#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang++-16, libc++, libFuzzer and the address and
# undefined-behaviour sanitizers in build-fuzz, then runs each for the given number of
# seconds, one after another, and prints the executions per target. Exits non-zero when a
# target crashes, leaks, hangs or trips a sanitizer; the input that did it is kept in
# build-fuzz/crashes/ (add it to tests/fixtures/fuzz/ so the normal suite keeps checking it).
#
#   scripts/fuzz.sh                    every target for 60 seconds
#   scripts/fuzz.sh 600 sheet font     those two for ten minutes each
#
# The corpus each target grows is kept in build-fuzz/corpus/<target> between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
shift || true
case "$seconds" in '' | *[!0-9]*)
  echo "usage: scripts/fuzz.sh [seconds per target] [target...]" >&2
  exit 2
  ;;
esac

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
jobs=$(nproc)

# The scene targets open their scenes from the drawn assets.
if [ ! -f build/assets/.stamp ]; then
  echo "== drawing the assets"
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUMIRO_APP=OFF >/dev/null
  fi
  cmake --build build -j"$jobs" --target assets >/dev/null
fi

echo "== building the fuzz targets (clang++-16, libc++, libFuzzer)"
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-16 -DKUMIRO_ASSETS="$root/build/assets" \
  >/dev/null
cmake --build build-fuzz -j"$jobs" >/dev/null

if [ "$#" -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

# Starting inputs beside the hand-written ones in fuzz/corpus: the repository's fixtures and
# the shipped files each reader is made for.
seeds_of() {
  local a=build/assets
  case "$1" in
    settings) echo tests/fixtures/settings/* ;;
    sheet) echo tests/fixtures/assets/sheet_*.json tests/fixtures/pop/sprites/pop.json \
      $a/sprites/{train,bubbles,fx,leaf,toy,reef_turtle}.json ;;
    street_scene) echo tests/fixtures/assets/scene_valid.json ;;
    reef_scene) echo $a/reef/scene.json ;;
    people) echo $a/sprites/people.json ;;
    font) echo tests/fixtures/font/* $a/sprites/font.json ;;
    wardrobe) echo tests/fixtures/assets/fish_parts.json tests/fixtures/reef/shoal_parts.json \
      $a/sprites/reef_{star,shark,jelly,squid}_parts.json ;;
  esac
}

mkdir -p build-fuzz/crashes build-fuzz/logs
failed=()
for t in "${targets[@]}"; do
  binary=build-fuzz/fuzz-$t
  if [ ! -x "$binary" ]; then
    echo "no fuzz target called $t" >&2
    exit 2
  fi
  corpus=build-fuzz/corpus/$t
  seeds=build-fuzz/seeds/$t
  mkdir -p "$corpus" "$seeds"
  for f in fuzz/corpus/"$t"/* $(seeds_of "$t"); do
    [ -f "$f" ] && cp "$f" "$seeds/"
  done
  dict=fuzz/json.dict
  [ "$t" = settings ] && dict=fuzz/settings.dict
  log=build-fuzz/logs/$t.log
  status=0
  nice "$binary" -max_total_time="$seconds" -timeout=10 -max_len=32768 -dict="$dict" \
    -artifact_prefix="build-fuzz/crashes/$t-" -print_final_stats=1 \
    "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  units=$(find "$corpus" -type f | wc -l)
  if [ "$status" -ne 0 ]; then
    failed+=("$t")
    echo "$t: FOUND A FAULT after ${runs:-?} executions (log: $log)"
    grep -E '^(==[0-9]+== ?ERROR|SUMMARY|.*runtime error)|Test unit written' "$log" | head -n 8
  else
    echo "$t: ${runs:-?} executions in ${seconds} s, nothing found (corpus $units inputs)"
  fi
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
