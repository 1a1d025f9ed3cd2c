#!/bin/bash
# A stencil driven by the real pointer, first on a plain form's scene routed as the worksheet
# routes its tools, then on the program's own worksheet inside its frame window: hovering a
# grip names it, dragging the right side grip moves the side and the size read-out follows,
# dragging a rotate grip turns the stencil and its read-out shows the angle; a grab of the
# screen during the rotation shows the guide lines and the read-out. On the worksheet a step
# of the side's drag paints only part of the window.
source "$(dirname "$0")/lib.sh"

# last NAME PREFIX: the last line of NAME's output starting with PREFIX.
last() { grep "^$2" "$TMP/$1.out" | tail -n 1; }
# wait_for_last NAME PREFIX LINE
wait_for_last() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(last "$1" "$2")" = "$3" ] && return 0
    sleep 0.1
  done
  cat "$TMP/$1.out" >&2; fail "expected '$3', last was '$(last "$1" "$2")'"
}

# drag NAME PROBE-ARGS...: the whole sequence against a fresh probe.
drag() {
  local name="$1"
  shift
  shot="$TMP/rotate_$name.png"
  : >"$TMP/probe.out"
  start probe "$PROBE_STENCIL_DRAG" "$shot" "$@"
  wait_for_line probe ready
  read -r _ ox oy < <(last probe "origin ")
  read -r _ _ sx sy < <(last probe "grip side1 ")
  read -r _ _ rx ry < <(last probe "grip rotate0 ")

  # Hover: the move grip's tooltip text, and none once the pointer leaves every grip.
  xdotool mousemove $((ox + 200)) $((oy + 150))
  sleep 0.1
  xdotool mousemove $((ox + 201)) $((oy + 150))
  wait_for_last probe "tip " "tip Move (Shift key: fixed directions; Ctrl key: align to grid)"
  xdotool mousemove $((ox + 150)) $((oy + 300))
  wait_for_last probe "tip " "tip "

  # The right side: pressed on the grip's centre (one pixel left of the grown grip's middle),
  # released at x = 400; the side lands on 400.5 and the read-out follows.
  xdotool mousemove "$sx" "$sy"
  sleep 0.1
  xdotool mousedown 1
  for x in 320 360 400; do
    xdotool mousemove $((ox + x)) "$sy"
    sleep 0.05
  done
  wait_for_last probe "rect " "rect 100.0 100.0 400.5 199.0"
  wait_for_last probe "info " "info 302 x 100  ratio = 3.015"
  xdotool mouseup 1
  wait_for_line probe up
  if [ "$name" = worksheet ]; then
    # A step of the side's drag puts only the band the stencil and its guide line changed.
    read -r _ pw ph _ ww wh < <(last probe "painted ")
    [ "$((pw * ph))" -gt 0 ] && [ "$((pw * ph * 2))" -lt "$((ww * wh))" ] ||
      fail "a drag step painted $pw x $ph of the $ww x $wh worksheet"
  fi
  sleep 0.2

  # The top-right rotate grip, carried round the centre (250.25, 149.5) a good way
  # counter-clockwise: its corner started 18.3 degrees above the stencil's axis.
  read -r _ _ rx ry < <(last probe "grip rotate0 ")
  xdotool mousemove "$rx" "$ry"
  sleep 0.1
  xdotool mousedown 1
  for a in 40 55 70 85; do
    x=$(awk -v a="$a" -v ox="$ox" 'BEGIN { printf "%d", ox + 250 + 130 * cos(a * 3.14159265 / 180) }')
    y=$(awk -v a="$a" -v oy="$oy" 'BEGIN { printf "%d", oy + 149.5 - 130 * sin(a * 3.14159265 / 180) }')
    xdotool mousemove "$x" "$y"
    sleep 0.1
  done
  for ((i = 0; i < 50; i++)); do grep -q '^shot ' "$TMP/probe.out" && break; sleep 0.1; done
  xdotool mouseup 1
  for ((i = 0; i < 50; i++)); do [ "$(count_lines probe up)" -ge 2 ] && break; sleep 0.1; done
  [ "$(count_lines probe up)" -ge 2 ] || fail "the rotation drag was not released"

  read -r _ degrees < <(last probe "angle ")
  awk -v d="$degrees" 'BEGIN { exit !(d > 50 && d < 75) }' || { cat "$TMP/probe.out" >&2; fail "rotation gave $degrees degrees"; }
  info="$(last probe "info ")"
  [[ "$info" =~ ^info\ [0-9]+\.[0-9]°\ \|\ [0-9]\.[0-9]{3}\ rad$ ]] || fail "rotation read-out: $info"

  read -r _ teal halo < <(last probe "shot ")
  [ -s "$shot" ] || fail "no screen grab written"
  teal=${teal#teal=}
  halo=${halo#halo=}
  [ "$teal" -gt 500 ] || fail "no guide lines or circle on the screen ($teal teal pixels)"
  [ "$halo" -gt 50 ] || fail "no read-out on the screen ($halo halo pixels)"
  cp "$shot" "/tmp/kelvaro_stencil_rotate_$name.png" 2>/dev/null || true
  echo "ok $name: $info, teal=$teal halo=$halo"
  kill "$LAST_PID" 2>/dev/null || true
  wait "$LAST_PID" 2>/dev/null || true
}

drag plain
drag worksheet worksheet
