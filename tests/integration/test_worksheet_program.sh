# The real program under openbox: the frame window and the worksheet appear above the other
# windows without a taskbar entry; the worksheet takes a click in Edit mode, and F4 turns it
# into the keyed, click-through template (its background, the worksheet colour &H4F4F4F, no
# longer shows).
source "$(dirname "$0")/lib.sh"

start openbox openbox --sm-disable
wait_for_window_manager

start kelvaro "$KELVARO"
for ((i = 0; i < 100; i++)); do
  [ "$(xdotool search --onlyvisible --name '^Kelvaro Worksheet$' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
ids="$(xdotool search --onlyvisible --name '^Kelvaro Worksheet$')"
[ "$(echo "$ids" | wc -l)" -ge 2 ] || fail "the frame window and the worksheet did not both show"
for id in $ids; do
  state="$(xprop -id "$id" _NET_WM_STATE)"
  case "$state" in *ABOVE*SKIP_TASKBAR*|*SKIP_TASKBAR*ABOVE*) ;; *) fail "window $id: $state" ;; esac
done
sleep 0.5

# The worksheet is the window of the two that lies inside the other; near its corner no tool
# lies over the background.
read -r x y < <(for id in $ids; do
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$((WIDTH * HEIGHT)) $((X + 12)) $((Y + 12))"
done | sort -n | head -n 1 | cut -d' ' -f2-)
pixel() { "$PROBE_WORKSHEET" pixel "$x" "$y"; }
[ "$(pixel)" = 4f4f4f ] || fail "no worksheet colour in Edit mode at $x,$y: $(pixel)"
xdotool mousemove "$x" "$y" click 1
sleep 0.3
xdotool key F4
for ((i = 0; i < 30; i++)); do
  [ "$(pixel)" != 4f4f4f ] && break
  sleep 0.1
done
[ "$(pixel)" != 4f4f4f ] || fail "F4 did not key out the worksheet's background"
kill -0 "$LAST_PID" || fail "the program ended"
echo "ok"
