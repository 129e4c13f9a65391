#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target supplyrun
# With no arguments the game starts as a player starts it: the splash (build index 0), the
# consent on the first start, then the main menu. --scene NAME opens any scene directly.
exec build/release/supplyrun "$@"
