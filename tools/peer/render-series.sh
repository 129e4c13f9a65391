#!/usr/bin/env bash
# The render fixture beside Godot 3 on the same machine, in turns:
#   tools/peer/render-series.sh [ROUNDS]     (default 6)
# Each round draws ours (Window/Fixture12k of the release benchmark) and the same scene in Godot 3
# (tools/peer/godot-fixture, GLES2 and GLES3 drivers) in an X window of one Xvfb started here,
# 960 x 640, on whatever GL it offers (Mesa's llvmpipe here). Frame times come from outside: a
# preloaded shim (swapshim.c) stamps every buffer swap on both sides, and a side's frame is the
# mean interval over frames 100 to 400. The rounds alternate which side goes first. Installs
# Debian's godot3 when it is missing. Ends with the line
#   ours/gles2 R (min–max) ours/gles3 R (min–max) load L
# R the median of the rounds' ratios (below 1: ours is faster), L the load average at the end.
set -euo pipefail
rounds=${1:-6}
case "$rounds" in '' | *[!0-9]*) echo "usage: $0 [ROUNDS]" >&2; exit 2 ;; esac
[ "$rounds" -ge 1 ] || { echo "usage: $0 [ROUNDS]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if ! command -v godot3 >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y --no-install-recommends godot3
fi
command -v Xvfb >/dev/null || { echo "render-series: Xvfb is needed (Debian's xvfb)" >&2; exit 1; }

bench="$root/build/rel/supplyrun_bench"
if [ ! -x "$bench" ]; then
  cmake -S "$root" -B "$root/build/rel" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$root/build/rel" -j"$(nproc)" --target supplyrun_bench >/dev/null

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
gcc -O2 -shared -fPIC -o "$work/swapshim.so" "$here/swapshim.c" -ldl

display=""
for n in $(seq $((200 + $$ % 300)) 999); do
  if [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "render-series: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 960x640x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.05
done

# Mean frame time (ms) over frames 100..400 of a stamp file; empty when too few frames.
frame_ms() {
  awk 'NR == 101 { a = $1 } NR == 401 { b = $1 } END { if (b > 0) printf "%.3f", (b - a) / 300 * 1000 }' "$1"
}

run_ours() {
  rm -f "$work/ours.txt"
  DISPLAY=$display SDL_AUDIODRIVER=dummy SR_BENCH_ITER=420 SWAPSHIM_OUT="$work/ours.txt" \
    LD_PRELOAD="$work/swapshim.so" "$bench" --benchmark_filter='Window/Fixture12k' >/dev/null 2>&1 || true
  frame_ms "$work/ours.txt" 2>/dev/null || true
}

run_godot() {  # $1: GLES2 or GLES3
  rm -f "$work/godot.txt"
  # The shim goes into Godot only: preloaded into timeout as well, it would write its own (empty)
  # stamps over Godot's when it exits last.
  DISPLAY=$display SWAPSHIM_OUT="$work/godot.txt" \
    timeout 300 env LD_PRELOAD="$work/swapshim.so" godot3 --path "$here/godot-fixture" --video-driver "$1" --audio-driver Dummy >/dev/null 2>&1 || true
  frame_ms "$work/godot.txt" 2>/dev/null || true
}

r2=() r3=()
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    ours=$(run_ours); g2=$(run_godot GLES2); g3=$(run_godot GLES3)
  else
    g3=$(run_godot GLES3); g2=$(run_godot GLES2); ours=$(run_ours)
  fi
  if [ -z "$ours" ] || [ -z "$g2" ] || [ -z "$g3" ]; then
    echo "round $round: a side drew fewer than 401 frames (ours '$ours', gles2 '$g2', gles3 '$g3')" >&2
    exit 1
  fi
  a=$(awk -v o="$ours" -v g="$g2" 'BEGIN { printf "%.3f", o / g }')
  b=$(awk -v o="$ours" -v g="$g3" 'BEGIN { printf "%.3f", o / g }')
  r2+=("$a") r3+=("$b")
  echo "round $round: ours ${ours} ms, godot gles2 ${g2} ms, gles3 ${g3} ms; ours/gles2 $a, ours/gles3 $b" \
    "(load $(cut -d' ' -f1 /proc/loadavg))"
done

summary() {  # median (min–max) of the arguments
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2f (%.2f–%.2f)", m, v[1], v[NR] }'
}
echo "ours/gles2 $(summary "${r2[@]}") ours/gles3 $(summary "${r3[@]}") load $(cut -d' ' -f1 /proc/loadavg)"
