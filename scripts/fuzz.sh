#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang++-16, libc++, libFuzzer and the address and
# undefined-behaviour sanitizers in build-fuzz (once per machine for each version of their
# sources: the built targets are kept in ~/.cache/kumiro/fuzz-targets), then runs each for the
# given number of seconds, as many at once as the machine has cores, and prints the
# executions per target. Exits non-zero when a
# target crashes, leaks, hangs or trips a sanitizer; the input that did it is kept in
# build-fuzz/crashes/ (add it to tests/fixtures/fuzz/ so the normal suite keeps checking it).
#
#   scripts/fuzz.sh                    every target for 60 seconds
#   scripts/fuzz.sh 600 sheet font     those two for ten minutes each
#   scripts/fuzz.sh build              only build the targets (scripts/test.sh then runs each
#                                      as a ctest test, fuzz.<target>, beside the others)
#
# The corpus each target grows is kept in build-fuzz/corpus/<target> between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
shift || true
build_only=0
[ "$seconds" = build ] && build_only=1 && seconds=0
case "$seconds" in '' | *[!0-9]*)
  echo "usage: scripts/fuzz.sh [seconds per target] [target...] | scripts/fuzz.sh build" >&2
  exit 2
  ;;
esac
[ "$build_only" = 0 ] && [ "$seconds" -lt 1 ] && {
  echo "fuzz: give each target at least a second" >&2
  exit 2
}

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

# The targets are built once per machine for each version of what they are made of (the core,
# the shell's rules, fuzz/ and the compiler), and kept in the user's cache folder, so another
# checkout of the same sources, or a second run, reuses them.
compiler=clang++-16
made_of=$( (find core fuzz app/rules cmake/unicode.cmake tools/unicode /usr/share/unicode/UnicodeData.txt \
  -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.txt' -o -name '*.cmake' \) -print0 |
  sort -z | xargs -0 sha256sum; "$compiler" --version) | sha256sum | cut -c1-16)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/kumiro/fuzz-targets
bin=$cache_root/$made_of
if [ -f "$bin/complete" ]; then
  echo "== fuzz targets already built for these sources ($bin)"
else
  echo "== building the fuzz targets ($compiler, libc++, libFuzzer)"
  cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER="$compiler" \
    -DKUMIRO_ASSETS="$root/build/assets" >/dev/null
  cmake --build build-fuzz -j"$jobs" >/dev/null
  mkdir -p "$cache_root"
  staging=$(mktemp -d "$cache_root/.new-XXXXXX")
  cp build-fuzz/fuzz-* "$staging/"
  touch "$staging/complete"
  rm -rf "$bin"
  mv "$staging" "$bin"
  # Keep the three most recent builds.
  ls -1dt "$cache_root"/*/ | tail -n +4 | xargs -r rm -rf
fi
export KUMIRO_FUZZ_ASSETS="$root/build/assets"
[ "$build_only" = 1 ] && exit 0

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
# Only this run's targets: other runs may be fuzzing the rest beside it.
for t in "${targets[@]}"; do
  if [ ! -x "$bin/fuzz-$t" ]; then
    echo "no fuzz target called $t" >&2
    exit 2
  fi
  rm -f "build-fuzz/logs/$t.result"
done

# One target: its result line goes to build-fuzz/logs/<target>.result, and its status says
# whether it found a fault.
fuzz_one() {
  local t=$1 corpus=build-fuzz/corpus/$1 seeds=build-fuzz/seeds/$1 log=build-fuzz/logs/$1.log
  local dict=fuzz/json.dict status=0 runs units
  mkdir -p "$corpus" "$seeds"
  for f in fuzz/corpus/"$t"/* $(seeds_of "$t"); do
    [ -f "$f" ] && cp "$f" "$seeds/"
  done
  [ "$t" = settings ] && dict=fuzz/settings.dict
  nice "$bin/fuzz-$t" -max_total_time="$seconds" -timeout=10 -max_len=32768 -dict="$dict" \
    -artifact_prefix="build-fuzz/crashes/$t-" -print_final_stats=1 \
    "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  units=$(find "$corpus" -type f | wc -l)
  if [ "$status" -ne 0 ]; then
    {
      echo "$t: FOUND A FAULT after ${runs:-?} executions (log: $log)"
      grep -E '^(==[0-9]+== ?ERROR|SUMMARY|.*runtime error)|Test unit written' "$log" | head -n 8
    } >"build-fuzz/logs/$t.result"
    return 1
  fi
  echo "$t: ${runs:-?} executions in ${seconds} s, nothing found (corpus $units inputs)" \
    >"build-fuzz/logs/$t.result"
}

# As many targets at once as the machine has cores: each still gets its full time on a core.
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait || true

failed=()
for t in "${targets[@]}"; do
  cat "build-fuzz/logs/$t.result"
  grep -q "FOUND A FAULT" "build-fuzz/logs/$t.result" && failed+=("$t")
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
