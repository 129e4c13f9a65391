#!/usr/bin/env bash
# Builds the scene-loader and replay-reader fuzzers with clang's libFuzzer (address and
# undefined-behaviour sanitizers, everything instrumented) and runs them over their shipped
# corpora (plus every scene and prefab under assets/ for the loader). New inputs go to a
# scratch folder, never into the shipped corpus.
#   scripts/fuzz.sh [RUNS]     bounded: 50000 inputs each by default (the test command)
#   scripts/fuzz.sh 0          until stopped or a crash
#   scripts/fuzz.sh --build-only
# SR_BUILD_JOBS sets the build's parallel jobs (at most 8 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-50000}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found (scripts/setup.sh installs it)"
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSR_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build build/fuzz --target scene_loader_fuzz replay_reader_fuzz -j"${SR_BUILD_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
[ "$runs" = --build-only ] && exit 0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
limit=()
[ "$runs" != 0 ] && limit=(-runs="$runs")
# fuzz NAME SEEDS...: one fuzzer over its seed folders; new inputs go to its scratch folder. Its
# own exit status counts: a fuzzer that cannot start, or stops on a finding, fails the run.
failed=0
fuzz() {
  local name="$1" status=0
  shift
  mkdir -p "$scratch/$name"
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "build/fuzz/$name" "${limit[@]}" -max_len=65536 \
    -rss_limit_mb=4096 -artifact_prefix="$scratch/" "$scratch/$name" "$@" >"$scratch/$name.log" 2>&1 || status=$?
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^Done|==ERROR|deadly' "$scratch/$name.log" || true
  if [ "$status" != 0 ]; then
    tail -n 40 "$scratch/$name.log"
    echo "fuzz: $name exited $status"
    failed=1
  fi
}
fuzz scene_loader_fuzz tests/fuzz/corpus assets/scenes assets/prefabs
fuzz replay_reader_fuzz tests/fuzz/replay_corpus
if [ "$failed" != 0 ] || grep -qE '==[0-9]+==ERROR|deadly signal|Test unit written' "$scratch"/*.log; then
  mkdir -p build/fuzz/artifacts && cp "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* build/fuzz/artifacts/ 2>/dev/null || true
  echo "fuzz: a fuzzer failed or found a fault; inputs kept in build/fuzz/artifacts"
  exit 1
fi
