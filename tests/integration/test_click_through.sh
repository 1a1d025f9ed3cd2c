# A layered, click-through window lets a click reach the window below it; without
# click-through the upper window takes the click.
source "$(dirname "$0")/lib.sh"

for case in "1 bottom" "0 top"; do
  set -- $case
  start "stack$1" "$PROBE" stack "$1"
  wait_for_line "stack$1" ready
  find_window "Probe top" >/dev/null
  sleep 0.5
  xdotool mousemove 250 200 click 1
  wait_for_line "stack$1" "press $2"
  [ "$(grep -c '^press ' "$TMP/stack$1.out")" -eq 1 ] || fail "click-through=$1: $(cat "$TMP/stack$1.out")"
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
done
echo "ok"
