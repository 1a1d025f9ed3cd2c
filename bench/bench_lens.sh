#!/bin/bash
# Measures the magnifier on its own X server: one frame in the program (bench_lens), then
# 10 s of frames every 15 ms with the pointer moving, with the CPU of the program and of
# the X server per frame. Usage: bench/bench_lens.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
unset QT_QPA_PLATFORM
DISPLAY="$display" LENS_SOAK_SECONDS="${LENS_SOAK_SECONDS:-10}" XSERVER_PID="$server" \
  "$build/bench/bench_lens" "${@:2}"
