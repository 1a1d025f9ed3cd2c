# The stencil's mouse demonstration in the real program, on a bare X server and under openbox
# with picom: around the drawn mouse the window below the worksheet shows (another program's
# grey window here), not a box of the picture's own; the mouse itself is drawn, its left
# button dark while pressed. With KELVARO_SHOTS set to a folder, a screenshot is kept there.
source "$(dirname "$0")/lib.sh"

BELOW=808080  # the other program's window

demo() {
  rm -rf "$XDG_CONFIG_HOME/Kelvaro"
  start "$1" "$PROBE_MOUSE_PICTURES"
  wait_for_line "$1" ready 20
  local sx sy bx by line corners body left right
  read -r _ sx sy < <(grep '^stencil ' "$TMP/$1.out")
  read -r _ bx by < <(grep '^button ' "$TMP/$1.out")
  # It covers the picture's box above and left of the stencil's corner, not the corner itself,
  # where the drag presses: the window there is brought forward.
  start "$1-below" "$PROBE_DRAG" target-at $((sx - 100)) $((sy - 100))
  wait_for_line "$1-below" ready
  find_window "Probe drag other" >/dev/null
  # The worksheet lies over the other program's window, as over any program the user works in.
  for id in $(find_window "Kelvaro Worksheet") $(find_window "Kelvaro - Edit"); do
    xdotool windowraise "$id"
  done
  sleep 0.5
  xdotool mousemove "$bx" "$by"
  sleep 0.2
  xdotool click 1
  if [ -n "${KELVARO_SHOTS:-}" ]; then
    sleep 0.15
    mkdir -p "$KELVARO_SHOTS"
    "$PROBE_WORKSHEET" shot "$KELVARO_SHOTS/mouse-$1.png" $((sx - 60)) $((sy - 60)) 120 120 4
  fi
  for ((i = 0; i < 50; i++)); do
    grep -q '^mouse down ' "$TMP/$1.out" && break
    sleep 0.1
  done
  for state in up down; do
    line="$(grep "^mouse $state " "$TMP/$1.out" || true)"
    [ -n "$line" ] || fail "$1: the $state mouse was not looked at: $(cat "$TMP/$1.out")"
    read -r _ _ c1 c2 c3 c4 body left right <<<"$line"
    for corner in "$c1" "$c2" "$c3" "$c4"; do
      [ "$corner" = "$BELOW" ] || fail "$1: around the $state mouse the screen shows $corner, not the window below ($line)"
    done
    [ "$body" != "$BELOW" ] || fail "$1: no $state mouse drawn ($line)"
    if [ "$state" = up ]; then
      [ "$left" = "$right" ] || fail "$1: the released mouse's buttons differ ($line)"
    else
      [ "$left" != "$right" ] || fail "$1: the pressed mouse's left button is not dark ($line)"
    fi
  done
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
}

demo bare
start openbox openbox --sm-disable
wait_for_window_manager
start picom picom --backend xrender
demo wm
echo "ok"
