#!/usr/bin/env bash
# Renders the README's pictures with kumiro-shot: each scene at a moment that shows it well,
# at 2x, into docs/{scene}.png. Seeds, hours and times are fixed, so a picture changes only
# when the scene or its art does.
# Usage: scripts/docs_pictures.sh [BUILD_DIR] [SCENE...]   (default: every scene below)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
shot="$build/kumiro-shot"
[ -x "$shot" ] || { echo "docs_pictures: build kumiro-shot first ($shot)" >&2; exit 1; }

# The moment for each scene: kumiro-shot's options after --scene.
moment() {
  case $1 in
    # Dusk, Kumiro loafing on the railing, a neighbour on the sidewalk.
    street) echo "--seed 1 --hour 17.9 --day 20620 --density 3 --seconds 60" ;;
    # Midday on the coral: schools overhead, loners about the rock, kelp and seahorses.
    reef) echo "--seed 3 --hour 12.5 --day 20620 --density 4 --seconds 45 --panning off" ;;
    # A board in play, a bubble on its way up.
    pop) echo "--seed 3 --seconds 25" ;;
    # A Julia set unfolding, with the map in its corner.
    fractals) echo "--seed 2 --seconds 12" ;;
    *) return 1 ;;
  esac
}

scenes=("$@")
[ "${#scenes[@]}" -gt 0 ] || scenes=(street reef pop fractals)
mkdir -p docs
for scene in "${scenes[@]}"; do
  options=$(moment "$scene") || { echo "docs_pictures: no moment chosen for '$scene'" >&2; exit 1; }
  # shellcheck disable=SC2086
  "$shot" --scene "$scene" $options --scale 2 --out "docs/$scene.png"
  echo "docs/$scene.png"
done
