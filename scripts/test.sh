#!/usr/bin/env bash
# Sets up, checks the formatting, builds with address and undefined-behaviour sanitizers and
# warnings as errors, then runs every test. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Formatting is checked, not fixed: run `scripts/format.sh` to fix it.
git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' |
  xargs -0 clang-format --dry-run -Werror
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSR_SANITIZE=ON -DSR_WERROR=ON >/dev/null
cmake --build build/asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j"$(nproc)"
# The Debian package: built from a release build, installed into a temporary root and played.
scripts/package-test.sh
