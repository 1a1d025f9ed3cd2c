# Two builds' magnifiers at the same moment, each on an Xvfb of its own with its own pointer
# mover: the machine's noise then falls on both alike. Prints, per pair, the CPU of the
# program and its X server together per 15 ms tick (raw: the program's other timers and the
# pointer's movement included), over the same 6 s, and at the end the means.
#
#   bash bench/lens_pair.sh OLD_BUILD NEW_BUILD [PAIRS]
#
# LENS_STICKED=0 measures the magnifier where the user put it (no moves).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/desktop/lens.sh"

# pair_start BUILD DISPLAY: an Xvfb and the program with its magnifier shown; prints
# "XVFB_PID PROGRAM_PID HOME".
pair_start() {
  Xvfb "$2" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  local server=$! home
  for _ in $(seq 50); do DISPLAY="$2" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  home="$(mktemp -d)"
  lens_settings "$home" -1
  DISPLAY="$2" env -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$home" "$1/kelvaro" >/dev/null 2>&1 &
  echo "$server $! $home"
}

pairs="${3:-10}" sum_a=0 sum_b=0
for ((i = 0; i < pairs; i++)); do
  da=":$((300 + RANDOM % 100))" db=":$((400 + RANDOM % 100))"
  read -r xa pa ha < <(pair_start "$1" "$da")
  read -r xb pb hb < <(pair_start "$2" "$db")
  sleep 3
  (DISPLAY="$da" lens_pointer_path 10) &
  ma=$!
  (DISPLAY="$db" lens_pointer_path 10) &
  mb=$!
  sleep 1
  a0=$(($(lens_cpu "$pa") + $(lens_cpu "$xa"))) b0=$(($(lens_cpu "$pb") + $(lens_cpu "$xb")))
  sleep 6
  a1=$(($(lens_cpu "$pa") + $(lens_cpu "$xa"))) b1=$(($(lens_cpu "$pb") + $(lens_cpu "$xb")))
  sum_a=$((sum_a + a1 - a0)) sum_b=$((sum_b + b1 - b0))
  awk -v a=$((a1 - a0)) -v b=$((b1 - b0)) \
    'BEGIN { printf "old %.3f ms  new %.3f ms a tick (program + server)\n", a / 400 / 1e6, b / 400 / 1e6 }'
  pkill -P "$ma" 2>/dev/null
  pkill -P "$mb" 2>/dev/null
  kill "$ma" "$mb" "$pa" "$pb" 2>/dev/null
  sleep 0.5
  kill "$xa" "$xb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$ha" "$hb"
done
awk -v a="$sum_a" -v b="$sum_b" -v n="$pairs" \
  'BEGIN { printf "mean of %d pairs: old %.3f ms, new %.3f ms a tick\n", n, a / n / 400 / 1e6, b / n / 400 / 1e6 }'
