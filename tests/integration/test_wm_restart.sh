# The window manager dies under the running program, then another starts, then a third
# replaces that one; a compositor runs throughout. Each time the program's topmost windows
# (the worksheet, the main window) take their place above another program's window again.
source "$(dirname "$0")/lib.sh"

wait_wm() {
  local i
  for ((i = 0; i < 50; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  fail "the window manager did not start"
}

# stack: ids of the top-level windows bottom to top, as the window manager lists its clients
# or, without one, as the screen stacks the root's children (xwininfo lists them top first)
stack() {
  if [ "$1" = wm ]; then
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g'
  else
    xwininfo -root -children | awk '/^ +0x/ { print $1 }' | tac | tr '\n' ' '
  fi
}

# expect_above WM-OR-BARE WHAT: polls until the other program's window lies below each of
# the worksheet's and the main window's in the stack
expect_above() {
  local i s w id pos foreignAt lowest found
  for ((i = 0; i < 50; i++)); do
    s="$(stack "$1")"
    pos=0 foreignAt=-1 lowest=100000 found=0
    for w in $s; do
      [ "$((w))" = "$((foreign))" ] && foreignAt=$pos
      for id in $ours_ids; do
        if [ "$((w))" = "$((id))" ]; then
          found=$((found + 1))
          [ "$pos" -lt "$lowest" ] && lowest=$pos
        fi
      done
      pos=$((pos + 1))
    done
    if [ "$foreignAt" -ge 0 ] && [ "$found" -eq "$(wc -w <<<"$ours_ids")" ] &&
      [ "$foreignAt" -lt "$lowest" ]; then
      echo "$2: the program's windows lie above the other window"
      return 0
    fi
    sleep 0.1
  done
  fail "$2: the other window is not below the program's (bottom to top: $s; ours: $ours_ids; other: $foreign)"
}

start openbox openbox --sm-disable
wm=$LAST_PID
wait_wm
start picom picom --backend xrender --config /dev/null

start main "$KELVARO"
main="$(find_window "Kelvaro - Edit" 10 | head -n 1)"
sheets="$(find_window "Kelvaro Worksheet" 10 | tr '\n' ' ')"
ours_ids="$main $sheets"
start other "$PROBE_DRAG" target-at 300 300
wait_for_line other "ready"
foreign="$(find_window "Probe drag other" 10 | head -n 1)"
expect_above wm "at the start"

kill "$wm"
wait "$wm" 2>/dev/null || true
expect_above bare "after the window manager died"

start openbox2 openbox --sm-disable
wm=$LAST_PID
wait_wm
expect_above wm "after a new window manager started"

start openbox3 openbox --sm-disable --replace
for ((i = 0; i < 50; i++)); do
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$wm" 2>/dev/null && fail "the second window manager was not replaced"
wait_wm
expect_above wm "after another window manager took over"
echo "ok"
