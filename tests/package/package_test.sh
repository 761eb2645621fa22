#!/usr/bin/env bash
# Builds the .deb with cpack and checks it the way a user's machine will meet it: its file
# list, its stated dependencies, the desktop entry and metainfo through their validators, the
# icons' sizes, and the packaged program itself (its RUNPATH finds the SDL it carries, and it
# answers --version, --help and a wrong option).
# Usage: package_test.sh BUILD_DIR APP_ID "PRIVATE_LIBS"
set -u
build=$(cd "$1" && pwd)
app_id=$2
private_libs=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if [ ! -x "$build/kumiro" ] || [ ! -f "$build/assets/scene/scene.json" ]; then
    echo "FAIL: build the program and its art first (scripts/build_app.sh)"
    exit 1
fi

if ! (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") \
    >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
debs=("$work"/out/kumiro_*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "wanted one kumiro_*.deb, found: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}
echo "built $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# The file list: exactly where a desktop expects each piece, nothing outside /usr.
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|; s|/$||' | sort >"$work/files"
want=(
    /usr/bin/kumiro
    /usr/share/kumiro/assets/scene/scene.json
    /usr/share/kumiro/assets/sprites/font.json
    /usr/share/kumiro/assets/sprites/font.png
    "/usr/share/applications/$app_id.desktop"
    "/usr/share/metainfo/$app_id.metainfo.xml"
)
for size in 16 32 48 64 128 256; do
    want+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for lib in $private_libs; do
    want+=("/usr/lib/kumiro/$lib")
done
for path in "${want[@]}"; do
    grep -qxF -- "$path" "$work/files" || fail "the package lacks $path"
done
if grep -v '^/usr\(/\|$\)' "$work/files" | grep -qv '^/$\|^$'; then
    fail "files outside /usr: $(grep -v '^/usr\(/\|$\)' "$work/files" | grep -v '^/$' | head -3 | tr '\n' ' ')"
fi
grep -q '\.stamp$\|/app_icons' "$work/files" && fail "build leftovers in the assets: $(grep '\.stamp$\|/app_icons' "$work/files" | head -3)"

# Dependencies: the libraries the binaries link, as Debian names them; never an SDL3
# package, which Debian 12 does not have.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
for package in libc6 libstdc++6 libpng16-16 libx11-6; do
    grep -qxF "$package" <<<"$names" || fail "Depends does not name $package"
done
duplicates=$(sort <<<"$names" | uniq -d)
[ -z "$duplicates" ] || fail "Depends names some packages twice: $duplicates"
if [ -n "$private_libs" ] && grep -qi 'sdl3' <<<"$depends"; then
    fail "Depends names an SDL3 package although the package carries SDL3: $depends"
fi
[ "$(dpkg-deb -f "$deb" Package)" = kumiro ] || fail "the package is not called kumiro"

# The contents as installed.
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate refuses the entry"
grep -qx 'StartupNotify=false' "$root/usr/share/applications/$app_id.desktop" ||
    fail "the entry does not say StartupNotify=false"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" ||
    fail "the entry's icon is not $app_id"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream" 2>&1 ||
    { cat "$work/appstream"; fail "appstreamcli refuses the metainfo"; }
for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || continue
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    got=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done

program="$root/usr/bin/kumiro"
for lib in $private_libs; do
    runpath=$(readelf -d "$program" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
    [ "$runpath" = '$ORIGIN/../lib/kumiro' ] || fail "RUNPATH is '$runpath'"
    resolved=$(ldd "$program" | awk -v lib="$lib" '$1 == lib { print $3 }')
    [ "$resolved" -ef "$root/usr/lib/kumiro/$lib" ] ||
        fail "$lib resolves to '$resolved', not to the copy in the package"
done
version=$("$program" --version)
status=$?
[ "$status" -eq 0 ] && [[ "$version" =~ ^Kumiro\ [0-9] ]] ||
    fail "--version gave status $status and '$version'"
help=$(HOME=/home/mei XDG_DATA_HOME= "$program" --help)
status=$?
[ "$status" -eq 0 ] && grep -qF '/home/mei/.local/share/quillworth/Wendmere/' <<<"$help" ||
    fail "--help gave status $status and: $help"
error=$("$program" --bogus 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] && grep -qF "'--bogus'" <<<"$error" ||
    fail "--bogus gave status $status and '$error'"
# Installed under /usr the program finds its art beside itself: without a display it gets as
# far as starting SDL, which is after the art is found.
errors=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" \
    timeout 10 "$program" 2>&1 >/dev/null)
grep -q "Can't find the art" <<<"$errors" && fail "the packaged program does not find its art"

if [ "$failures" -ne 0 ]; then
    echo "$failures package check(s) failed"
    exit 1
fi
echo "the package checks passed"
