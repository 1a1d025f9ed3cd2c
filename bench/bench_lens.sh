#!/bin/bash
# Measures the magnifier on an X server of its own: one frame in the program (bench_lens),
# then LENS_SOAK_SECONDS (10) of frames every 15 ms while xdotool moves the pointer, with
# the CPU of the program and of the X server per frame; and the same time of pointer
# movement without the magnifier, the server's share that is not the magnifier's.
# Usage: bench/bench_lens.sh [BUILD_DIR] [benchmark options]
set -euo pipefail
build="${1:-build}"
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
mover=""
trap 'kill $mover "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
unset QT_QPA_PLATFORM
export DISPLAY="$display" XSERVER_PID="$server"
seconds="${LENS_SOAK_SECONDS:-10}"

# One xdotool process for the whole movement (a process per step would cost the server a
# new connection each time): a step of a few pixels every 15 ms.
move_pointer() {
  local steps=$(( seconds * 200 )) args=() i
  for ((i = 0; i < steps; i++)); do
    args+=(mousemove $(( 200 + (i * 3) % 400 )) $(( 300 + (i * 2) % 300 )) sleep 0.015)
  done
  exec xdotool "${args[@]}"
}

env -u LENS_SOAK_SECONDS "$build/bench/bench_lens" "${@:2}"
for mode in frames idle; do
  move_pointer & mover=$!
  sleep 0.2
  if [ "$mode" = idle ]; then export LENS_SOAK_IDLE=1; fi
  LENS_SOAK_SECONDS="$seconds" "$build/bench/bench_lens" --benchmark_filter=none 2>/dev/null | grep -v '^Failed to match'
  kill "$mover" 2>/dev/null || true
  wait "$mover" 2>/dev/null || true
done
