# The magnifier's frame in the real program beside `xzoom -mag 4`, on the same X server in
# the same run: CPU of the program and of the X server per frame, from /proc deltas over a
# fixed number of frames while one xdotool process moves the pointer.
#
# Defines bench_lens, which bench/desktop.sh sources and runs on its private X server
# (`bench/desktop.sh build lens`). Run alone, this file starts an Xvfb of 1920 x 1080 itself:
#
#   bash bench/desktop/lens.sh [BUILD_DIR]
#
# The magnifier: factor 4, grid, all four rulers, pointer and hot-spot mark on, a 300 x 300
# lens (client area 366 x 342), attached to the pointer. xzoom shows the same 75 x 75
# screen pixels at factor 4 in a 300 x 300 window, frame after frame (its shortest delay,
# 10 ms). Frames are counted by bench/desktop/frame_counter.c (one screen capture each).
# Each figure is given raw and net: net takes off what the same run costs without the
# magnifier (the program with its magnifier hidden; the server moving the pointer alone for
# xzoom), over the same time. A third run measures the floor (lens_floor.c): a plain client
# that makes the magnifier's requests with the same sizes and the plainest enlargement,
# which no magnifier of this window can undercut by its drawing alone.
#
# LENS_FRAMES (default 600) frames per measurement, LENS_ROUNDS (default 3) rounds of the
# four runs, alternating; LENS_STICKED=0 measures the magnifier where the user put it.

# CPU seconds (user and system, every thread) of a process so far, to the nanosecond.
lens_cpu() {
  local total=0 run _ task
  for task in /proc/"$1"/task/*/schedstat; do
    { read -r run _ <"$task"; } 2>/dev/null || continue
    total=$((total + run))
  done
  echo "$total"
}

lens_counter() {
  local n
  n="$(od -An -t u8 "$1" 2>/dev/null | tr -d ' \n')" || true
  echo "${n:-0}"
}

# lens_pointer_path SECONDS: moves the pointer a few pixels every 15 ms, over the part of
# the screen where the attached magnifier stays whole. One xdotool process walks the whole
# path (1120 steps, 17 s) and starts again: a single command line for a long run would pass
# the kernel's limit on arguments, and the exec would fail without a word.
lens_pointer_path() {
  local args=() i end=$((SECONDS + $1)) walker=
  for ((i = 0; i < 1120; i++)); do
    args+=(mousemove $((600 + (i * 3) % 420)) $((300 + (i * 2) % 320)) sleep 0.015)
  done
  trap '[ -n "$walker" ] && kill "$walker" 2>/dev/null; exit 0' TERM
  while ((SECONDS < end)); do
    xdotool "${args[@]}" &
    walker=$!
    wait "$walker" || break
  done
}

# lens_measure NAME PID COUNTER FRAMES SERVER: waits for FRAMES more frames of PID (or, with
# COUNTER "-", for FRAMES * 15 ms), prints "NAME frames wall_ns program_ns server_ns".
lens_measure() {
  local name="$1" pid="$2" counter="$3" frames="$4" server="$5"
  local c0 c1 t0 t1 p0 p1 s0 s1 i
  c0=0
  [ "$counter" = - ] || c0="$(lens_counter "$counter")"
  t0="$(date +%s%N)" p0="$(lens_cpu "$pid")" s0="$(lens_cpu "$server")"
  if [ "$counter" = - ]; then
    sleep "$(awk -v f="$frames" 'BEGIN { printf "%.3f", f * 0.015 }')"
    c1="$frames"
  else
    for ((i = 0; i < frames * 10; i++)); do
      c1="$(lens_counter "$counter")"
      ((c1 - c0 >= frames)) && break
      sleep 0.01
    done
  fi
  t1="$(date +%s%N)" p1="$(lens_cpu "$pid")" s1="$(lens_cpu "$server")"
  echo "$name $((c1 - c0)) $((t1 - t0)) $((p1 - p0)) $((s1 - s0))"
}

# lens_reference NAME PID COUNTER FRAMES SERVER RESULTS: measures a reference magnifier, ends
# it, then measures the server alone over the same time; both lines go to RESULTS.
lens_reference() {
  local line wall counted
  line="$(lens_measure "$1" "$2" "$3" "$4" "$5")"
  echo "$line" >>"$6"
  wall="$(cut -d' ' -f3 <<<"$line")" counted="$(cut -d' ' -f2 <<<"$line")"
  kill "$2"
  wait "$2" 2>/dev/null || true
  line="$(lens_measure server-alone "$5" - "$((wall / 15000000))" "$5")"
  echo "$line $counted" >>"$6"
}

# lens_settings HOME VISIBLE: the settings file of a run of the real program.
lens_settings() {
  mkdir -p "$1/.config/Kelvaro"
  printf '[Options]\r\nLensVisible=%s\r\nLensFactor=4\r\nLensSticked=%s\r\nLensCursorOn=-1\r\nLensHotSpotOn=-1\r\nLensGridOn=-1\r\nLensRulTOn=-1\r\nLensRulBOn=-1\r\n[FormLens]\r\nLeft=700\r\nTop=100\r\nRight=1066\r\nBottom=442\r\nWindowState=1\r\n' \
    "$2" "${LENS_STICKED:--1}" >"$1/.config/Kelvaro/Kelvaro.ini"
}

bench_lens() {
  local build="${BUILD:-${1:-build}}"
  local frames="${LENS_FRAMES:-600}" rounds="${LENS_ROUNDS:-3}"
  local server="${XSERVER_PID:-}" tmp lib round seconds mover pid line xid visible home floor_args
  local wall=0 counted=0 results
  if [ -z "$server" ]; then
    server="$(ps -eo pid=,args= | awk -v d="$DISPLAY" '$2 ~ /Xvfb$/ && $3 == d { print $1; exit }')"
  fi
  [ -n "$server" ] || { echo "bench_lens: no Xvfb found for DISPLAY=$DISPLAY" >&2; return 1; }
  command -v xzoom >/dev/null || apt-get install -y xzoom >/dev/null || return 1
  tmp="$(mktemp -d)"
  lib="$tmp/frame_counter.so"
  cc -O2 -shared -fPIC -o "$lib" "$(dirname "${BASH_SOURCE[0]}")/frame_counter.c" -ldl || return 1
  cc -O2 -o "$tmp/lens_floor" "$(dirname "${BASH_SOURCE[0]}")/lens_floor.c" -lX11 -lXext || return 1
  floor_args=
  [ "${LENS_STICKED:--1}" = 0 ] && floor_args=still
  seconds=$(((frames * 3 * rounds * 5) / 66 + 40))
  lens_pointer_path "$seconds" &
  mover=$!
  results="$tmp/results"
  for ((round = 0; round < rounds; round++)); do
    # The program with its magnifier shown, then hidden.
    for visible in -1 0; do
      home="$tmp/home$visible"
      rm -rf "$home"
      lens_settings "$home" "$visible"
      rm -f "$tmp/count"
      env -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$tmp" \
        FRAME_COUNTER_FILE="$tmp/count" LD_PRELOAD="$lib" \
        "$build/kelvaro" >/dev/null 2>&1 &
      pid=$!
      sleep 3
      if [ "$visible" = -1 ]; then
        line="$(lens_measure kelvaro "$pid" "$tmp/count" "$frames" "$server")"
        echo "$line" >>"$results"
        wall="$(cut -d' ' -f3 <<<"$line")" counted="$(cut -d' ' -f2 <<<"$line")"
      else
        line="$(lens_measure kelvaro-hidden "$pid" - "$((wall / 15000000))" "$server")"
        echo "$line $counted" >>"$results"
      fi
      kill "$pid"
      wait "$pid" 2>/dev/null || true
    done
    # xzoom over the same 75 x 75 pixels, at its shortest delay; then the server alone.
    rm -f "$tmp/count"
    FRAME_COUNTER_FILE="$tmp/count" LD_PRELOAD="$lib" xzoom -mag 4 -source 75x75+700+400 \
      -geometry +1200+100 >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 50); do
      xid="$(xdotool search --onlyvisible --name '^xzoom' 2>/dev/null | head -n 1)"
      [ -n "$xid" ] && break
      sleep 0.1
    done
    # Its delays: 200, 100, 50, 10 and 0 ms; three steps give 10 ms.
    xdotool windowfocus "$xid" key d d d
    sleep 1
    lens_reference xzoom "$pid" "$tmp/count" "$frames" "$server" "$results"
    # The floor: a plain client doing the attached magnifier's requests (lens_floor.c).
    rm -f "$tmp/count"
    FRAME_COUNTER_FILE="$tmp/count" LD_PRELOAD="$lib" "$tmp/lens_floor" $floor_args >/dev/null 2>&1 &
    pid=$!
    sleep 1
    lens_reference floor "$pid" "$tmp/count" "$frames" "$server" "$results"
  done
  kill "$mover" 2>/dev/null || true
  wait "$mover" 2>/dev/null || true
  # Per frame: raw, and net of the run without the magnifier over the same time.
  awk '
    function ms(ns, n) { return ns / n / 1e6 }
    $1 == "kelvaro" || $1 == "xzoom" || $1 == "floor" { name = $1; n = $2; wall = $3; p = $4; s = $5; next }
    $1 == "kelvaro-hidden" || $1 == "server-alone" {
      scale = wall / $3
      bp = ($1 == "server-alone") ? 0 : $4 * scale
      bs = $5 * scale
      raw = ms(p + s, n); net = ms(p - bp + s - bs, n)
      printf "%-8s %5d frames in %5.2f s: program %.3f ms + server %.3f ms = %.3f ms a frame; net %.3f ms (program %.3f + server %.3f)\n", name, n, wall / 1e9, ms(p, n), ms(s, n), raw, net, ms(p - bp, n), ms(s - bs, n)
      sum[name] += net; cnt[name]++
    }
    END {
      if (cnt["floor"] && cnt["xzoom"]) {
        f = sum["floor"] / cnt["floor"]; x = sum["xzoom"] / cnt["xzoom"]
        printf "floor of this magnifier (net, mean of %d): %.3f ms, %.2f x xzoom\n", cnt["floor"], f, f / x
      }
      if (cnt["kelvaro"] && cnt["xzoom"]) {
        k = sum["kelvaro"] / cnt["kelvaro"]; x = sum["xzoom"] / cnt["xzoom"]
        printf "magnifier frame (net, mean of %d): %.3f ms, target at most 0.3 ms; xzoom -mag 4: %.3f ms; ratio %.2f, target at most 1.0\n", cnt["kelvaro"], k, x, k / x
      }
    }' "$results"
  rm -rf "$tmp"
}

# Run alone: an X server of its own.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  display=":$((200 + RANDOM % 300))"
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  XSERVER_PID=$!
  trap 'kill "$XSERVER_PID" 2>/dev/null' EXIT
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY="$display" XSERVER_PID
  bench_lens "${1:-build}"
fi
