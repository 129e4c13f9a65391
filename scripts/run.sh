#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target supplyrun
# With no arguments the game opens on the main menu.
[ $# -eq 0 ] && set -- --scene MainMenu
exec build/release/supplyrun "$@"
