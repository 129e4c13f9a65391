#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target supplyrun
# Until the menus exist the game opens on the gameplay scene.
[ $# -eq 0 ] && set -- --scene GamePlay
exec build/release/supplyrun "$@"
