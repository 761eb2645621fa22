#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Each source is compiled as
# few times as the checks need:
#   build/       the program, its assets, kumiro-shot, artgen and the benchmarks (as shipped);
#   build-asan/  the unit tests and kumiro-shot's runs, under the address and
#                undefined-behaviour sanitizers, reading the assets build/ drew;
#   fuzz targets built once per machine for each version of their sources (scripts/fuzz.sh).
# Then one ctest run over both builds: the unit tests, kumiro-shot's runs, a short fuzzing run
# of every reader of outside input, the real-window checks under Xvfb and Wayland, and the
# package. Ends with ctest's summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
root=$PWD
# Objects compiled from the same sources in another checkout are reused: paths are taken
# relative to the checkout, and the build folder's own path is left out of the hash.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
generator=()
if command -v ninja >/dev/null; then
  generator=(-G Ninja)
  # A folder configured earlier with another generator is configured afresh.
  if [ -f build-asan/CMakeCache.txt ] &&
    ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build-asan/CMakeCache.txt; then
    rm -rf build-asan
  fi
fi

echo "== build (the program, its assets, kumiro-shot, artgen, the benchmarks)"
scripts/build_app.sh -DKUMIRO_UNIT_TESTS=OFF -DKUMIRO_PROGRAM_TESTS=ON -DKUMIRO_FUZZ_TESTS=ON \
  -DKUMIRO_ALSO_TEST="$root/build-asan" >/dev/null

echo "== sanitizer build of the tests (address, undefined)"
cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DKUMIRO_SANITIZE=ON \
  -DKUMIRO_UNIT_TESTS=ON -DKUMIRO_PROGRAM_TESTS=OFF -DKUMIRO_ASSETS_FROM="$root/build/assets" \
  >/dev/null
cmake --build build-asan -j"$jobs" --target kumiro-tests kumiro-shot >/dev/null

echo "== fuzz targets (run by ctest below, 20 s each)"
scripts/fuzz.sh build

echo "== tests"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The unit-test shards, the soaks and the fuzzers keep a core busy each (they ask ctest for
# one of the machine's cores); the window cases mostly wait for the program, so a few run
# beside them.
cores="$root/build/ctest-cores.json"
printf '{"version":{"major":1,"minor":0},"local":[{"cores":[{"id":"0","slots":%d}]}]}\n' \
  "$jobs" > "$cores"
ctest --test-dir build --output-on-failure -j"$((jobs + 3))" --resource-spec-file "$cores"
