#!/usr/bin/env bash
# Installs what building and testing Kumiro needs on Debian 12. Idempotent and quiet when
# everything is already there. Runs as root (or through sudo).
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
  build-essential cmake ninja-build pkg-config git dpkg-dev ccache
  libpng-dev nlohmann-json3-dev libfmt-dev
  # the pixel font's sources and the letter table, read by artgen and the build
  unicode-data fonts-misaki libfreetype-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick time acct
  # a Wayland desktop for the real-window checks
  weston
  libayatana-appindicator3-1
  # validating the installed desktop entry and metainfo
  appstream desktop-file-utils
  # the fuzz targets: clang with libc++ and libFuzzer's runtime (scripts/fuzz.sh)
  clang-16 libc++-16-dev libc++abi-16-dev libclang-rt-16-dev
  # what SDL3 is built against (and our patches applied to it)
  patch
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev libxfixes-dev
  libxtst-dev libxinerama-dev libgl-dev libegl-dev libgles-dev libdbus-1-dev libudev-dev
  libwayland-dev libxkbcommon-dev wayland-protocols libdecor-0-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  case "$p" in \#*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# Debian 12 has no SDL3: build it from Debian 13's source package, with our small patches
# (scripts/patches/sdl3-*.patch, each explained at its top). An SDL built here earlier
# without every one of them is built again; an SDL that came from elsewhere is used as it is.
here=$(cd "$(dirname "$0")" && pwd)
patches=$(cd "$here/patches" && ls sdl3-*.patch | sort | tr '\n' ' ')
marker=/usr/local/share/sdl3-local/patches
if pkg-config --atleast-version=3.2 sdl3 2>/dev/null; then
  if [ "$(pkg-config --variable=prefix sdl3)" != /usr/local ] ||
    [ "$(cat "$marker" 2>/dev/null)" = "$patches" ]; then
    exit 0
  fi
fi

# The mirror is whatever the machine's own Debian entry already uses.
mirror=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  mirror=$(awk '
    /^URIs:/ { uri=$2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i ~ /^(bookworm|stable)$/) found=1 }
    /^$/ { if (found && uri != "") { print uri; exit } uri=""; found=0 }
    END { if (found && uri != "") print uri }' "$f")
  [ -n "$mirror" ] && break
done
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
  mirror=$(awk '$1 == "deb" && $3 ~ /^(bookworm|stable)$/ { print $2; exit }' /etc/apt/sources.list)
fi
if [ -z "$mirror" ]; then
  echo "setup: can't find the Debian mirror in the apt configuration" >&2
  exit 1
fi

list=/etc/apt/sources.list.d/kumiro-trixie-src.sources
if [ ! -f "$list" ]; then
  $SUDO tee "$list" >/dev/null <<SRC
Types: deb-src
URIs: $mirror
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
fi
echo "setup: building SDL3 from source (once)"
$SUDO apt-get update -qq

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get source -qq --download-only libsdl3 >/dev/null 2>&1 || apt-get source -qq --download-only libsdl3
dpkg-source -x --no-check ./*.dsc src >/dev/null
for p in $patches; do
  patch -d src -p1 --forward --quiet <"$here/patches/$p"
done
cmake -S src -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr/local \
  -DSDL_TESTS=OFF -DSDL_TEST_LIBRARY=OFF -DSDL_EXAMPLES=OFF -DSDL_INSTALL_TESTS=OFF \
  >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
$SUDO cmake --install build >/dev/null
$SUDO ldconfig
$SUDO mkdir -p "$(dirname "$marker")"
echo "$patches" | $SUDO tee "$marker" >/dev/null
pkg-config --atleast-version=3.2 sdl3
echo "setup: SDL3 $(pkg-config --modversion sdl3) installed"
