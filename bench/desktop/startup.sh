#!/usr/bin/env bash
# Start-up: the time from the start of the process to its mapped main window (and the CPU
# time it took), beside the smallest Qt 6 Widgets window (bench/startup/minimal_window.cpp)
# started alternately in the same run, and the resident memory one second after start; all
# from an empty home folder, medians of STARTUP_RUNS starts (default 11). With valgrind
# installed, also the instructions of the start-up procedure (up to the shown main window),
# which repeat exactly from run to run. With STARTUP_BASE set to another build folder (the
# landed code, say), that build's program is started alternately as well and its figures
# follow on lines of their own.
#
# Part of bench/desktop.sh; on its own: xvfb-run -a -s "-screen 0 1920x1080x24" \
#   bench/desktop/startup.sh [BUILD_DIR]

startup_median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

bench_startup() {
  local runs="${STARTUP_RUNS:-11}" watch="$BUILD/bench/startup_watch" i kt km kc mt mm mc
  local base="${STARTUP_BASE:-}"
  : >"$TMP/startup.k"
  : >"$TMP/startup.b"
  : >"$TMP/startup.m"
  for ((i = 0; i < runs; i++)); do
    rm -rf "$XDG_CONFIG_HOME"
    "$watch" "Kelvaro - " "$BUILD/kelvaro" >>"$TMP/startup.k"
    if [ -n "$base" ]; then
      rm -rf "$XDG_CONFIG_HOME"
      "$watch" "Kelvaro - " "$base/kelvaro" >>"$TMP/startup.b"
    fi
    "$watch" "Minimal Qt window" "$BUILD/bench/minimal_window" >>"$TMP/startup.m"
  done
  mt="$(cut -d' ' -f1 "$TMP/startup.m" | startup_median)"
  mm="$(cut -d' ' -f2 "$TMP/startup.m" | startup_median)"
  mc="$(cut -d' ' -f3 "$TMP/startup.m" | startup_median)"
  local file label
  for file in k b; do
    [ -s "$TMP/startup.$file" ] || continue
    label=""
    [ "$file" = b ] && label=" (STARTUP_BASE)"
    kt="$(cut -d' ' -f1 "$TMP/startup.$file" | startup_median)"
    km="$(cut -d' ' -f2 "$TMP/startup.$file" | startup_median)"
    kc="$(cut -d' ' -f3 "$TMP/startup.$file" | startup_median)"
    report "start-up to the mapped main window$label" \
      "$(awk -v k="$kt" -v m="$mt" 'BEGIN { printf "%.2fx (%s ms, minimal %s ms)", k / m, k, m }')" \
      "at most 2x the minimal window"
    report "CPU time of all threads up to the mapping$label" \
      "$(awk -v k="$kc" -v m="$mc" 'BEGIN { printf "%.2fx (%s ms, minimal %s ms)", k / m, k, m }')" \
      "none (the time above follows it)"
    report "resident memory 1 s after start$label" \
      "$(awk -v k="$km" -v m="$mm" 'BEGIN { printf "%.1f MiB (minimal %.1f)", k / 1024, m / 1024 }')" \
      "at most 40 MiB"
  done

  command -v valgrind >/dev/null || return 0
  rm -rf "$XDG_CONFIG_HOME"
  valgrind --tool=callgrind --callgrind-out-file="$TMP/startup.cg.%p" \
    --dump-after='modMain::Main()' "$BUILD/kelvaro" >"$TMP/startup.cg.log" 2>&1 &
  local pid=$! dump=""
  for ((i = 0; i < 600; i++)); do
    # valgrind runs the program in its own process; the process's dump names its pid. The
    # file is complete once it has its totals.
    [ -f "$TMP/startup.cg.$pid.1" ] && grep -q '^totals:' "$TMP/startup.cg.$pid.1" &&
      dump="$TMP/startup.cg.$pid.1" && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$dump" ] || { echo "callgrind wrote no dump" >&2; return 1; }
  report "instructions of the start-up procedure" \
    "$(awk '/^totals:/ { printf "%.0f M", $2 / 1e6 }' "$dump")" "none (726 M before this round)"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  BUILD="$(cd "${1:-build}" && pwd)"
  TMP="$(mktemp -d)"
  trap 'rm -rf "$TMP"' EXIT
  export HOME="$TMP/home" XDG_RUNTIME_DIR="$TMP/run" XDG_CONFIG_HOME="$TMP/home/.config"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
  report() { printf '%-58s %-26s target %s\n' "$1" "$2" "$3"; }
  bench_startup
fi
