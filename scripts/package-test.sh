#!/usr/bin/env bash
# Builds the package, unpacks it into a temporary root, checks its desktop entry and metainfo,
# and lets the installed game play level 1 headless from another working directory. Its release
# build has warnings as errors: the optimiser finds warnings that the sanitizer build does not,
# and cpack builds every target (the tests and benchmarks too) before it installs.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(scripts/package.sh -DSR_WERROR=ON | tail -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/supplyrun.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/net.supplyrun.SupplyRun.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$root/usr/share/metainfo/net.supplyrun.SupplyRun.metainfo.xml"
for n in 16 32 48 256; do test -s "$root/usr/share/icons/hicolor/${n}x${n}/apps/supplyrun.png"; done
test -s "$root/usr/share/man/man6/supplyrun.6.gz"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "package-test: no library dependencies declared"; exit 1; }
mkdir "$root/elsewhere"
(cd "$root/elsewhere" && "$root/usr/games/supplyrun" --data-dir "$root/data" --headless --autoplay --level 1 >"$root/run.log" 2>&1) ||
  { cat "$root/run.log"; echo "package-test: the installed game did not finish level 1"; exit 1; }
grep -q "level complete" "$root/run.log"
# The start-up's brand video opens the codec library from the installed library folder.
(cd "$root/elsewhere" && SDL_AUDIODRIVER=dummy "$root/usr/games/supplyrun" --data-dir "$root/data2" --headless \
  --seconds 1 >"$root/splash.log" 2>&1) || { cat "$root/splash.log"; echo "package-test: the splash did not run"; exit 1; }
grep -q "video: decoder library $root/usr/lib/supplyrun/" "$root/splash.log" ||
  { cat "$root/splash.log"; echo "package-test: the installed game found no video decoder"; exit 1; }
echo "package-test: $(basename "$deb") $(du -k "$deb" | cut -f1) KB, installed, played the brand video and level 1"
