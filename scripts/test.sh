#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the core tests
# under the address and undefined-behaviour sanitizers, then a short fuzzing run of every
# reader of outside input, then the whole suite, including the real-window checks under Xvfb.
# Ends with ctest's summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
# Objects compiled from the same sources in another checkout are reused: paths are taken
# relative to the checkout, and the build folder's own path is left out of the hash.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

echo "== sanitizer build (address, undefined)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKUMIRO_SANITIZE=ON -DKUMIRO_APP=OFF >/dev/null
cmake --build build-asan -j"$jobs" --target kumiro-tests kumiro-shot >/dev/null
if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" >build-asan/ctest.log 2>&1; then
  cat build-asan/ctest.log
  exit 1
fi
tail -n 3 build-asan/ctest.log

echo "== build"
scripts/build_app.sh >/dev/null
# After the build, which draws the assets the scene targets open.
echo "== fuzzing (20 s per target)"
scripts/fuzz.sh 20
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs"
