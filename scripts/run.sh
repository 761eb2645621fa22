#!/usr/bin/env bash
# Installs what is missing, builds, and runs Kumiro.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build_app.sh >/dev/null
exec build/kumiro
