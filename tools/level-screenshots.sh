#!/usr/bin/env bash
# Takes docs/images/levelNN.png: each level played by the autopilot and photographed mid-mission
# (offscreen, 960 x 640). Usage: tools/level-screenshots.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/release}/supplyrun"
# Frames (at 60 a second) into each level where its mission is under way.
frames=(0 1500 3300 1500 1300 6660 4300 3200 3600 4700 5300)
for n in 1 2 3 4 5 6 7 8 9 10; do
  data="$(mktemp -d)"
  out="docs/images/level$(printf %02d "$n").png"
  "$bin" --data-dir "$data" --level "$n" --autoplay --scene GamePlay --screenshot "$out" \
    --frames "${frames[$n]}" >/dev/null 2>&1 || echo "level $n: no picture"
  rm -rf "$data"
  echo "$out"
done
