#!/usr/bin/env bash
# Sets up, checks the formatting, builds with address and undefined-behaviour sanitizers and
# warnings as errors, then runs every test. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Formatting is checked, not fixed: run `scripts/format.sh` to fix it.
git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h' |
  xargs -0 clang-format --dry-run -Werror
# The generator and the other Python tools: no unused imports or names, no undefined ones.
git ls-files -z -- 'tools/*.py' | xargs -0 pyflakes3
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSR_SANITIZE=ON -DSR_WERROR=ON >/dev/null
cmake --build build/asan -j"$(nproc)"
# Leaks are checked; only the graphics driver's own are suppressed (tests/lsan.supp). The
# software driver is preloaded so it stays mapped and its frames keep their names at exit.
driver="/usr/lib/$(gcc -dumpmachine)/dri/swrast_dri.so"
if [ -f "$driver" ]; then export LD_PRELOAD="$driver"; fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# With cores to spare, the fuzz and package builds run beside the tests, at a lower priority and
# with a third of the cores (a test process of this build holds about 0.5 GB); the steps below
# then find them built. On a small machine they run after the tests, as the steps below.
side=""
if [ "$(nproc)" -ge 8 ]; then
  # Its own session, so that a failing test command stops it with all its compilers.
  setsid bash -c 'unset LD_PRELOAD; export SR_BUILD_JOBS=$(($(nproc) / 3))
    nice -n 10 scripts/fuzz.sh --build-only && nice -n 10 scripts/package.sh --build-only -DSR_WERROR=ON' \
    >build/side-builds.log 2>&1 &
  side=$!
  trap 'kill -- -"$side" 2>/dev/null || true' EXIT
fi
ctest --test-dir build/asan --output-on-failure -j"$(nproc)"
if [ -n "$side" ]; then
  wait "$side" || { cat build/side-builds.log; echo "test: the fuzz or package build failed"; exit 1; }
  trap - EXIT
fi
unset LD_PRELOAD
# The scene-loader fuzzer, bounded (scripts/fuzz.sh 0 runs it without a bound).
scripts/fuzz.sh 50000
# The Debian package: built from a release build, installed into a temporary root and played.
scripts/package-test.sh
