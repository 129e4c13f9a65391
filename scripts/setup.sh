#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Idempotent: packages that
# are already there are skipped, and apt-get is not touched when nothing is missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libglm-dev
  libbullet-dev libsqlite3-dev nlohmann-json3-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libvorbis-dev
  libpng-dev zlib1g-dev fonts-dejavu-core fonts-play fonts-league-spartan fonts-font-awesome
  libgtest-dev libgmock-dev libbenchmark-dev clang-format clang libclang-rt-dev python3 pyflakes3
  dpkg-dev desktop-file-utils appstream
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
  xvfb strace
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
