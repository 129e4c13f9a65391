#!/usr/bin/env bash
# Builds the Debian package from a release build: build/package/supplyrun_<version>_<arch>.deb.
#   scripts/package.sh [--build-only] [CMAKE_OPTION ...]    (the test command passes -DSR_WERROR=ON)
# SR_BUILD_JOBS sets the build's parallel jobs (every core by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
if [ "${1:-}" = --build-only ]; then build_only=1; shift; fi
scripts/setup.sh
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr "$@" >/dev/null
# Every target: cpack's install step would build the rest (the tests, the benchmarks) itself,
# one job at a time and with its output hidden in a log.
cmake --build build/package -j"${SR_BUILD_JOBS:-$(nproc)}"
[ "$build_only" = 1 ] && exit 0
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/supplyrun_*.deb
