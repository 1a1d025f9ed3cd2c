#!/usr/bin/env bash
# Start-up of the real program against the smallest Qt 6 window, in the same run: time from
# the start of the process to its main window being mapped, and resident memory one second
# later. Needs a display (e.g. xvfb-run -a bench/startup.sh build); every start gets an
# empty home folder. Prints the median of RUNS starts of each, alternating.
set -euo pipefail
build="${1:-build}"
runs="${RUNS:-11}"
watch="$build/bench/startup_watch"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$home/k" && : >"$home/m"
for ((i = 0; i < runs; i++)); do
  rm -rf "$XDG_CONFIG_HOME"
  "$watch" "Kelvaro - " "$build/kelvaro" >>"$home/k"
  "$watch" "Minimal Qt window" "$build/bench/minimal_window" >>"$home/m"
done
kt="$(cut -d' ' -f1 "$home/k" | median)"; km="$(cut -d' ' -f2 "$home/k" | median)"
mt="$(cut -d' ' -f1 "$home/m" | median)"; mm="$(cut -d' ' -f2 "$home/m" | median)"
echo "kelvaro:        ${kt} ms to the mapped main window, ${km} KiB resident"
echo "minimal window: ${mt} ms, ${mm} KiB resident"
awk -v k="$kt" -v m="$mt" 'BEGIN { printf "ratio: %.2f (target at most 1.2)\n", k / m }'
awk -v k="$km" 'BEGIN { printf "resident: %.1f MiB (target at most 32)\n", k / 1024 }'
