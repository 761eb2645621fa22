#!/usr/bin/env bash
# Configures and builds everything into build/: the program, its assets, tools and tests.
# Extra arguments go to cmake's configure step (scripts/test.sh leaves the unit tests to its
# sanitizer build: -DKUMIRO_UNIT_TESTS=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
generator=()
if command -v ninja >/dev/null; then
  generator=(-G Ninja)
  # A folder configured earlier with another generator is configured afresh.
  if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/CMakeCache.txt; then
    rm -rf build
  fi
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
