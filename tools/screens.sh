#!/usr/bin/env bash
# Pictures of every scene and its main panels and dialogs at a phone's 3:2 and 20:9, into
# docs/screens/, for docs/screens.md. Renders offscreen from a release build:
#   tools/screens.sh [build/rel]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/rel}"
game="$build/supplyrun"
[ -x "$game" ] || { echo "no $game: build it first (cmake --build $build --target supplyrun)" >&2; exit 2; }
out=docs/screens
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# name | frames | arguments (a fresh store each, so every picture starts from the first start)
shots=(
  "consent|200|--scene Splash"
  "daily-bonus|200|--scene MainMenu"
  "main-menu|200|--scene MainMenu --press DailyBonusToggle"
  "levels|200|--scene MainMenu --press DailyBonusToggle --press PlayButtonClicked"
  "garage|260|--scene MainMenu --press DailyBonusToggle --press GarageButtonClickedMM"
  "settings|200|--scene MainMenu --press DailyBonusToggle --press SettingButtonClicked"
  "about|200|--scene MainMenu --press DailyBonusToggle --press aboutUsButtonClicked"
  "exit|200|--scene MainMenu --press DailyBonusToggle --press ExitButtonClicked"
  "mission-map|200|--scene LevelSelection"
  "briefing|240|--scene Intro"
  "mission|120|--scene GamePlay --level 1"
  "driving|400|--scene GamePlay --level 1 --press okButtonClicked --press StartEngine"
  "pause|400|--scene GamePlay --level 1 --press okButtonClicked --press StartEngine --press pauseButtonClicked"
  "cab-view|480|--scene GamePlay --level 1 --press okButtonClicked --press StartEngine --press changeCamera --press changeCamera"
  "fuel-offer|400|--scene GamePlay --level 1 --press okButtonClicked --press StartEngine --press NotEnoughCashDialgueActive"
  "complete|3060|--scene GamePlay --level 1 --autoplay"
)
for size in 960x640 2400x1080; do
  w="${size%x*}" h="${size#*x}"
  for shot in "${shots[@]}"; do
    IFS='|' read -r name frames args <<<"$shot"
    rm -rf "$data/store"
    # shellcheck disable=SC2086 # the arguments are words
    "$game" --data-dir "$data/store" --width "$w" --height "$h" --frames "$frames" $args \
      --screenshot "$out/$name-$size.png" >/dev/null 2>&1 || { echo "failed: $name at $size" >&2; exit 1; }
  done
done
echo "wrote $(ls "$out" | wc -l) pictures into $out"
