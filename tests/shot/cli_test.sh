#!/usr/bin/env bash
# Runs kumiro-shot the way a person does and checks its exit statuses and messages.
# Usage: cli_test.sh PATH/TO/kumiro-shot WORK_FOLDER
# Exits 77 (skipped) while the build has no art to find.
set -u
shot=$1
work=$2
if [ ! -x "$shot" ]; then
    echo "kumiro-shot is not built here: skipping"
    exit 77
fi
mkdir -p "$work"
failures=0

expect() {  # expect STATUS PATTERN ARGS...
    local want=$1 pattern=$2
    shift 2
    local output status
    output=$("$shot" "$@" 2>&1)
    status=$?
    if [ "$status" -ne "$want" ] || ! grep -qF -- "$pattern" <<<"$output"; then
        echo "FAIL: kumiro-shot $* gave status $status (wanted $want) and:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

# Bad arguments: a usage message and status 2, whatever the art.
expect 2 "usage: kumiro-shot" --scene
expect 2 "usage: kumiro-shot" --scene fractals --out "$work/x.png" --scale 0
expect 2 "--out is missing" --scene fractals
expect 0 "usage: kumiro-shot" --help

if [ ! -f "$(dirname "$shot")/assets/scene/scene.json" ]; then
    echo "no art beside kumiro-shot yet: skipping the runs"
    [ "$failures" -eq 0 ] && exit 77
    exit 1
fi

expect 1 'no scene called "moon"' --scene moon --out "$work/moon.png"
rm -f "$work/fractals.png"
expect 0 "" --scene fractals --seconds 0.5 --scale 2 --status --out "$work/fractals.png"
if ! [ -s "$work/fractals.png" ]; then
    echo "FAIL: no picture written"
    failures=$((failures + 1))
fi
expect 2 'has no such action' --scene fractals --act 0,no-such-action --out "$work/f.png"
[ "$failures" -eq 0 ]
