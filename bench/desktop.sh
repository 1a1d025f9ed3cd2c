#!/usr/bin/env bash
# The whole program on an X server of its own, each figure beside a reference measured in the
# same run.
#
# Usage: bench/desktop.sh [BUILD_DIR] [NAME...]
#   BUILD_DIR defaults to build; NAMEs pick parts (default: every part).
#
# How parts are added: every bench/desktop/<name>.sh is sourced, and defines one function,
# bench_<name>, that measures one thing and prints its figures with `report`. Each part runs in
# a fresh private X server (Xvfb, 1920 x 1080 x 24, no window manager) with an empty home
# folder; it may start what it needs and must leave nothing running (`stop` what you `launch`).
# Helpers a part can use (defined below):
#   $BUILD, $TMP                   the build folder; a scratch folder emptied for each part
#   launch NAME CMD...             starts CMD in the background, its pid in $LAST_PID, output
#                                  in $TMP/NAME.out and .err; stopped when the part ends
#   stop PID                       SIGTERM, then waits (bounded) for it to end
#   wait_window TITLE [SECONDS]    prints the id of the first visible window with that title
#   window_geometry ID             prints "x y width height" of a window on the screen
#   cpu_ticks PID...               prints the user + system clock ticks of the processes
#   cpu_percent SECONDS PID...     the CPU of those processes over SECONDS, in % of one core
#   heavy_tools COUNT [LINE_WIDTH] prints a tool set of COUNT tools: up to 33 heavy stencils
#                                  (LINE_WIDTH 0 dotted, 2 solid), with 34 a measurement tool
#   start_kelvaro [MODE [COUNT [LINE_WIDTH [CX CY]]]]
#                                  writes the settings (MODE 0 Edit, 1 Template, 2 Pause) and,
#                                  with COUNT, a tool set of that many tools (around CX, CY
#                                  of the worksheet when given); starts the
#                                  program and waits for its main window: its pid in
#                                  $KELVARO_PID, the window in $KELVARO_WINDOW
#   report WHAT MEASURED TARGET    one line of figures
#   $XSERVER_PID                   the pid of this part's X server
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$(cd "${1:-build}" && pwd)"
shift || true
[ -x "$BUILD/kelvaro" ] || { echo "no program at $BUILD/kelvaro: build it first" >&2; exit 1; }
unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
HZ="$(getconf CLK_TCK)"
PART_PIDS=()

launch() {
  local name="$1"
  shift
  "$@" >"$TMP/$name.out" 2>"$TMP/$name.err" &
  LAST_PID=$!
  PART_PIDS+=("$LAST_PID")
}

stop() {
  local i
  kill "$1" 2>/dev/null || return 0
  for ((i = 0; i < 50; i++)); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

wait_window() {
  local i ids
  for ((i = 0; i < ${2:-10} * 10; i++)); do
    ids="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)"
    if [ -n "$ids" ]; then head -n 1 <<<"$ids"; return 0; fi
    sleep 0.1
  done
  echo "no visible window titled '$1'" >&2
  return 1
}

window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

cpu_ticks() {
  local pid total=0 stat
  for pid in "$@"; do
    stat="$(cat "/proc/$pid/stat")"
    stat="${stat##*) }"  # the fields after the command name, from the state on
    read -r -a f <<<"$stat"
    total=$((total + f[11] + f[12]))  # utime and stime
  done
  echo "$total"
}

cpu_percent() {
  local seconds="$1" before after t0 t1
  shift
  before="$(cpu_ticks "$@")"; t0="$(date +%s%N)"
  sleep "$seconds"
  after="$(cpu_ticks "$@")"; t1="$(date +%s%N)"
  awk -v d="$((after - before))" -v hz="$HZ" -v ns="$((t1 - t0))" \
    'BEGIN { printf "%.2f", 100 * d / hz / (ns / 1e9) }'
}

# heavy_tools, the tool sets the whole-program tests use as well.
source "$here/../tests/integration/heavy_tools.sh"

# The settings and the tool set the program reads at start.
start_kelvaro() {
  local mode="${1:-0}" tools="${2:-}" folder="$XDG_CONFIG_HOME/Kelvaro"
  mkdir -p "$folder"
  printf '[Options]\nMode=%s\n' "$mode" >"$folder/Kelvaro.ini"
  if [ -n "$tools" ]; then heavy_tools "$tools" "${3:-2}" "${4:-}" "${5:-}" >"$folder/Kelvaro Tools.ini"; fi
  launch kelvaro "$BUILD/kelvaro"
  KELVARO_PID=$LAST_PID
  KELVARO_WINDOW="$(wait_window "Kelvaro - .*" 20)"
}

report() { printf '%-58s %-26s target %s\n' "$1" "$2" "$3"; }

run_part() {
  local name="$1" display pid status=0
  TMP="$(mktemp -d)"
  export HOME="$TMP/home" XDG_RUNTIME_DIR="$TMP/run" XDG_CONFIG_HOME="$TMP/home/.config"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  for display in $(shuf -i 100-400 -n 20); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
  done
  Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$TMP/xvfb.err" 2>&1 &
  XSERVER_PID=$!
  export DISPLAY=":$display" XSERVER_PID
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  PART_PIDS=()
  echo "== $name"
  "bench_$name" || status=$?
  for pid in "${PART_PIDS[@]}"; do stop "$pid"; done
  stop "$XSERVER_PID"
  rm -rf "$TMP"
  [ "$status" -eq 0 ] || echo "$name failed with status $status" >&2
  return "$status"
}

parts=()
for file in "$here"/desktop/*.sh; do
  # shellcheck source=/dev/null
  source "$file"
  parts+=("$(basename "$file" .sh)")
done
[ "$#" -eq 0 ] || parts=("$@")
failed=0
for name in "${parts[@]}"; do run_part "$name" || failed=1; done
exit "$failed"
