# Typing in the middle of the units dialog's unit name, in the real program, on a bare X
# server and under openbox with picom: the caret stays where the user types (Home, then "xy"
# before "m" gives "xym"), and OK hands the name to the measurement tool.
source "$(dirname "$0")/lib.sh"

# caret NAME
caret() {
  rm -rf "$XDG_CONFIG_HOME/Kelvaro"
  start "$1" "$PROBE_UNITS"
  local i line
  for ((i = 0; i < 150; i++)); do
    line="$(grep '^open ' "$TMP/$1.out" 2>/dev/null || true)"
    [ -n "$line" ] && break
    sleep 0.1
  done
  [ -n "$line" ] || fail "$1: the units dialog did not open: $(cat "$TMP/$1.out" "$TMP/$1.err")"
  read -r _ ux uy ox oy <<<"$line"
  xdotool mousemove "$ox" "$oy" click 1
  sleep 0.3
  xdotool mousemove "$ux" "$uy" click 1
  sleep 0.3
  xdotool key End Home
  xdotool type --delay 50 xy
  xdotool key Return
  wait_for_line "$1" "unit xym" 5
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
}

caret bare
start openbox openbox --sm-disable
wait_for_window_manager
start picom picom --backend xrender
caret wm
echo "ok"
