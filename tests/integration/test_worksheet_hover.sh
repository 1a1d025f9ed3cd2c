# The real program, bare and under openbox with picom: hovering a stencil's grip grows it and
# shows its tooltip though no window of the program was ever clicked (none is active); a drag
# that starts on the worksheet's background and runs onto the grip leaves it at rest.
source "$(dirname "$0")/lib.sh"

last() { grep "^$2" "$TMP/$1.out" | tail -n 1; }

# The number of tooltip windows on the screen.
tooltips() {
  local id n=0
  for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && n=$((n + 1))
  done
  echo "$n"
}
# wait_pixel X Y COLOUR [not]: polls the screen's pixel until it is (or is no longer) COLOUR.
wait_pixel() {
  local i got
  for ((i = 0; i < 30; i++)); do
    got="$("$PROBE_WORKSHEET" pixel "$1" "$2")"
    if [ "${4:-}" = not ]; then [ "$got" != "$3" ] && return 0; else [ "$got" = "$3" ] && return 0; fi
    sleep 0.1
  done
  return 1
}

run() {  # NAME
  : >"$TMP/main.out"
  start main "$PROBE_PROGRAM"
  local pid=$LAST_PID
  wait_for_line main ready 15
  read -r _ x1 y1 _ _ < <(last main "stencil ")
  # Outside the top-left corner grip at rest, inside it once it has grown.
  local px=$((x1 + 8)) py=$((y1 - 8))
  xdotool mousemove $((x1 + 60)) $((y1 - 60))
  sleep 0.3
  local rest
  rest="$("$PROBE_WORKSHEET" pixel "$px" "$py")"

  xdotool mousemove "$x1" "$y1"
  sleep 0.1
  xdotool mousemove $((x1 + 1)) "$y1"
  wait_pixel "$px" "$py" "$rest" not || fail "$1: the hovered grip did not grow"
  for ((i = 0; i < 30 && $(tooltips) == 0; i++)); do sleep 0.1; done
  [ "$(tooltips)" -ge 1 ] || fail "$1: no tooltip over the grip of a window never clicked"

  xdotool mousemove $((x1 + 60)) $((y1 - 60))
  wait_pixel "$px" "$py" "$rest" || fail "$1: the grip did not shrink back"
  xdotool mousedown 1
  for step in 40 20 5 0; do
    xdotool mousemove $((x1 + step)) $((y1 - step))
    sleep 0.1
  done
  sleep 0.3
  local held
  held="$("$PROBE_WORKSHEET" pixel "$px" "$py")"
  xdotool mouseup 1
  [ "$held" = "$rest" ] || fail "$1: the grip reacted to a drag begun on the background ($held, at rest $rest)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "ok $1"
}

run bare
start openbox openbox --sm-disable
wait_for_window_manager
start picom picom
sleep 0.5
run wm
