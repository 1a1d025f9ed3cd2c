# Under a window manager the automatic drag first brings the window under the stencil's start
# corner forward (it becomes the active window), and the drag still arrives whole.
source "$(dirname "$0")/lib.sh"

start openbox openbox --sm-disable
wait_for_window_manager

start target "$PROBE_DRAG" target
wait_for_line target "ready"
id="$(find_window "Probe drag target" | head -n 1)"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$id")"
"$PROBE_DRAG" warp 5 5

# Another window takes the focus first, so the drag has something to change.
start other "$PROBE_DRAG" target-at 900 600
wait_for_line other "ready"
other="$(find_window "Probe drag other" | head -n 1)"
for ((i = 0; i < 30; i++)); do
  active="$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')"
  [ "$((active))" = "$((other))" ] && break
  sleep 0.1
done

start drag "$PROBE_DRAG" drag $((X + 30)) $((Y + 40)) $((X + 250)) $((Y + 200))
wait_for_line drag "done" 15
for ((i = 0; i < 30; i++)); do
  grep -q '^release' "$TMP/target.out" && break
  sleep 0.1
done
events="$(grep -E '^(press|move|release)' "$TMP/target.out")"
[ "$(head -n 1 <<<"$events")" = "press $((X + 30)) $((Y + 40))" ] || fail "first event: $events"
[ "$(tail -n 1 <<<"$events")" = "release $((X + 250)) $((Y + 200))" ] || fail "last event: $events"
active="$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //')"
[ "$((active))" = "$((id))" ] || fail "the window under the stencil was not brought forward: active $active, target $id"
grep -qx "cursor 5 5" "$TMP/drag.out" || fail "pointer not back: $(cat "$TMP/drag.out")"
echo "ok"
